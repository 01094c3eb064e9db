#!/usr/bin/env python3
"""The exe tells Windows that it scales its windows itself, per monitor: its manifest (resource 1
of type RT_MANIFEST, read by Windows before the program starts) declares dpiAwareness
PerMonitorV2 first, with dpiAware as the fallback older Windows read, and is one Windows accepts.
Usage: manifest.py <windres> <morbela.exe>"""

import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

RT_MANIFEST = 24
ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def name_or_id(data, at):
    """A resource type or name in a .res header: an ordinal after 0xFFFF, or a UTF-16 string."""
    (first,) = struct.unpack_from("<H", data, at)
    if first == 0xFFFF:
        return struct.unpack_from("<H", data, at + 2)[0], at + 4
    end = at
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[at:end].decode("utf-16-le"), end + 2


def resources(res):
    """(type, name, bytes) of every resource in a .res file."""
    at = 0
    while at + 8 <= len(res):
        size, header = struct.unpack_from("<II", res, at)
        kind, after = name_or_id(res, at + 8)
        name, _ = name_or_id(res, after)
        yield kind, name, res[at + header : at + header + size]
        at += header + size
        at += -at % 4


def manifest_of(windres, exe):
    with tempfile.NamedTemporaryFile(suffix=".res") as res:
        read = subprocess.run([windres, "-J", "coff", "-i", exe, "-O", "res", "-o", res.name],
                              capture_output=True, text=True)
        if read.returncode != 0:
            fail(f"no resources read from {exe}: {read.stderr.strip()}")
        found = [data for kind, name, data in resources(res.read()) if kind == RT_MANIFEST]
    if not found:
        fail(f"{exe} carries no manifest: Windows would stretch its windows, blurred")
    if len(found) > 1:
        fail(f"{exe} carries {len(found)} manifests")
    return found[0]


def main():
    windres, exe = sys.argv[1:3]
    text = manifest_of(windres, exe)
    try:
        root = ET.fromstring(text)
    except ET.ParseError as error:
        fail(f"the manifest is no well-formed XML, which Windows refuses to start: {error}")
    if root.tag != f"{{{ASM_V1}}}assembly" or root.get("manifestVersion") != "1.0":
        fail(f"the manifest's root is {root.tag} {root.attrib}, not an assembly of version 1.0")
    identity = root.find(f"{{{ASM_V1}}}assemblyIdentity")
    if identity is not None:
        version = identity.get("version", "").split(".")
        if len(version) != 4 or not all(part.isdigit() for part in version):
            fail(f"the assembly's version is {identity.get('version')}, not four numbers")
        if identity.get("processorArchitecture") != "amd64":
            fail(f"the assembly is for {identity.get('processorArchitecture')}, not amd64")
    settings = root.find(f"{{{ASM_V3}}}application/{{{ASM_V3}}}windowsSettings")
    if settings is None:
        fail("the manifest has no application/windowsSettings")
    awareness = settings.find(f"{{{SETTINGS_2016}}}dpiAwareness")
    if awareness is None:
        fail("the manifest declares no dpiAwareness")
    order = [value.strip().lower() for value in (awareness.text or "").split(",")]
    if order[:1] != ["permonitorv2"]:
        fail(f"dpiAwareness is '{awareness.text}', not PerMonitorV2 first")
    aware = settings.find(f"{{{SETTINGS_2005}}}dpiAware")
    if aware is None or (aware.text or "").strip().lower() not in ("true/pm", "per monitor"):
        fail("the manifest has no per-monitor dpiAware for the Windows before dpiAwareness")
    print(f"{exe}: dpiAwareness {awareness.text.strip()}, dpiAware {aware.text.strip()}")


main()
