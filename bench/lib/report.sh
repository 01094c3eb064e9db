# Turns the raw figures of one run into bench/RESULTS.md and bench/results.png.
# Sourced by bench/run; reads $work/{startup,sessions,drop}.txt, trace.txt and rules.json.

# "median (min–max)" of column $3 of $1 for program $2, times $4.
figure() {
    local file=$1 name=$2 column=$3 scale=${4:-1}
    awk -v n="$name" -v c="$column" -v s="$scale" '$1 == n {print $c * s}' "$file" | stats |
        awk '{printf "%s (%s–%s)", f($2), f($1), f($3)} function f(x) {
            return x >= 100 ? sprintf("%.0f", x) : x >= 1 ? sprintf("%.1f", x) : sprintf("%.3f", x)}'
}

median_of() {
    awk -v n="$2" -v c="$3" '$1 == n {print $c}' "$1" | stats | cut -d' ' -f2
}

# How many times the peer's median is ours.
ratio() {
    awk -v p="$1" -v o="$2" 'BEGIN {if (o > 0) printf "× %.1f", p / o; else print "—"}'
}

# One table row: label, file, column, scale; ours first, then each peer with its ratio.
metric_row() {
    local label=$1 file=$2 column=$3 scale=${4:-1} ours_median row name
    ours_median=$(median_of "$file" morbela "$column")
    row="| $label | $(figure "$file" morbela "$column" "$scale")"
    for name in ltris gweled; do
        row+=" | $(figure "$file" "$name" "$column" "$scale") | $(ratio "$(median_of "$file" "$name" "$column")" "$ours_median")"
    done
    echo "$row |"
}

# Key-to-screen times in µs: each key press to the end of the push that followed it before
# any other event.
key_latencies() {
    awk '$2 == "event" {key = ($3 == 768); t = $1; next}
         $2 == "push" && key {print $1 - t; key = 0}' "$work/trace.txt"
}

# "<step> <lateness ms> <rectangles pushed>" per traced fall step, the first $fall_steps. The
# ideal time is on the tick counter, the low 32 bits of the trace's clock in milliseconds.
fall_steps_traced() {
    awk '$2 == "fallStep" {k = $3}
         $2 == "fallIdealMs" {late = ($1 / 1000) % 4294967296 - $3; want = 1; next}
         $2 == "push" && want {printf "%d %.3f %d\n", k, late, $3; want = 0}' "$work/trace.txt" |
        head -n "$fall_steps"
}

# Drift: within each rhythm, how the lateness of steps 2, 3, ... moves away from step 2's.
# (Step 1 comes on the first tick after the rhythm starts, so it is left out.) Prints the
# least-squares slope in ms per step and the largest change in ms.
drift() {
    awk '$1 == 2 {base = $2} $1 >= 2 {x = $1; y = $2 - base; n++; sx += x; sy += y
             sxx += x * x; sxy += x * y; if (y < 0) y = -y; if (y > m) m = y}
         END {d = n * sxx - sx * sx; printf "%.3f %.3f", d ? (n * sxy - sx * sy) / d : 0, m}'
}

rules_rows() {
    # Google Benchmark's JSON, one benchmark per object; read without a JSON tool.
    tr -d '\n' <"$work/rules.json" | grep -o '{[^{}]*"run_type": "iteration"[^{}]*}' |
        while read -r object; do
            local name cpu unit counters
            name=$(grep -o '"name": "[^"]*"' <<<"$object" | cut -d'"' -f4)
            cpu=$(grep -o '"cpu_time": [0-9.e+-]*' <<<"$object" | cut -d' ' -f2)
            unit=$(grep -o '"time_unit": "[^"]*"' <<<"$object" | cut -d'"' -f4)
            counters=$({ grep -oE '"(fallPasses|ticks|levels|trios|tickRate)": [0-9.e+-]*' <<<"$object" || true; } |
                tr -d '"' | awk '{printf "%s %.3g; ", $1, $2}')
            printf '| `%s` | %.3g %s | %s |\n' "$name" "$cpu" "$unit" "${counters%; }"
        done
}

plot_results() {
    local name
    for name in "${programs[@]}"; do
        echo "$name $(median_of "$work/startup.txt" "$name" 5 | awk '{print $1 / 1000}')" \
            "$(median_of "$work/sessions.txt" "$name" 3 | awk '{print $1 / 1024}')" \
            "$(median_of "$work/sessions.txt" "$name" 4 | awk '{print $1 / 1024}')" \
            "$(median_of "$work/sessions.txt" "$name" 5)" \
            "$(median_of "$work/sessions.txt" "$name" 7)"
    done >"$work/plot.dat"
    gnuplot <<GNUPLOT
set terminal png size 1200,420 font ",11"
set output "$bench/results.png"
set multiplot layout 1,3 title "Morbela against LTris and Gweled (medians of $runs runs, $(date +%F))"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set boxwidth 0.9
set grid ytics
set yrange [0:*]
set title "start-up: exec to first frame (ms)"
plot "$work/plot.dat" using 2:xtic(1) title "" lc rgb "#3060c0"
set title "memory 2 s after start (MB)"
set key left top
plot "$work/plot.dat" using 3:xtic(1) title "VmRSS" lc rgb "#3060c0", "" using 4 title "VmHWM" lc rgb "#90b0e0"
set key right top
set title "CPU, stat (% of one core, log scale; 0 drawn at 0.001)"
set logscale y
set yrange [0.001:100]
plot "$work/plot.dat" using (\$5 > 0.001 ? \$5 : 0.001):xtic(1) title "idle 10 s" lc rgb "#3060c0", "" using (\$6 > 0.001 ? \$6 : 0.001) title "in a game 30 s" lc rgb "#e07020"
unset multiplot
GNUPLOT
}

# Ours over the floor's median, to two decimals.
over_floor() {
    awk -v o="$1" -v f="$2" 'BEGIN {if (f > 0) printf "%.2f", o / f; else print "—"}'
}

# Ours against the floor: label, ours' file and column, the floor's file and column, scale.
floor_row() {
    local label=$1 file=$2 column=$3 floor_file=$4 floor_column=$5 scale=$6
    echo "| $label | $(figure "$file" morbela "$column" "$scale") | $(figure "$floor_file" floor "$floor_column" "$scale") | $(over_floor "$(median_of "$file" morbela "$column")" "$(median_of "$floor_file" floor "$floor_column")") |"
}

verdict() {
    awk -v v="$1" -v t="$2" 'BEGIN {print (v <= t) ? "met" : "missed"}'
}

write_report() {
    plot_results
    local latency steps ours_start best_peer idle game drop ours_mapped ltris_mapped floor_mapped rss
    latency=$(key_latencies | stats)
    steps=$(fall_steps_traced)
    ours_start=$(median_of "$work/startup.txt" morbela 5)
    best_peer=$(for n in ltris gweled; do median_of "$work/startup.txt" "$n" 5; done | sort -g | head -1)
    ours_mapped=$(median_of "$work/startup.txt" morbela 4)
    ltris_mapped=$(median_of "$work/startup.txt" ltris 4)
    floor_mapped=$(median_of "$work/startup.txt" floor 4)
    rss=$(median_of "$work/sessions.txt" morbela 3)
    idle=$(median_of "$work/sessions.txt" morbela 5)
    game=$(median_of "$work/sessions.txt" morbela 7)
    drop=$(awk '{print $2}' "$work/drop.txt" | stats | cut -d' ' -f2)
    {
        echo "# Benchmark results"
        echo
        echo "Written by \`make bench\` on $(date '+%F %H:%M %Z'): $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores,"
        echo "$(awk '/MemTotal/ {printf "%.0f GB", $2 / 1048576}' /proc/meminfo) RAM, Linux $(uname -r), $(. /etc/os-release && echo "$PRETTY_NAME")."
        echo "The machine is shared with other engineers' builds: load average $load_before at the start,"
        echo "$load_after at the end (1, 5, 15 minutes). Figures are ratios measured side by side in this one run."
        echo
        echo "![Morbela against LTris and Gweled](results.png)"
        echo
        echo "## Whole program under Xvfb ($startup_runs start-ups and $runs sessions each; median (min–max); × = peer's median over ours)"
        echo
        echo "| measure | Morbela | LTris $(dpkg-query -W -f='${Version}' ltris) | ratio | Gweled $(dpkg-query -W -f='${Version}' gweled) | ratio |"
        echo "|---|---|---|---|---|---|"
        metric_row "start-up: exec → first frame (ms)" "$work/startup.txt" 5 0.001
        metric_row "start-up: exec → window mapped (ms)" "$work/startup.txt" 4 0.001
        metric_row "VmRSS 2 s after start (MB)" "$work/sessions.txt" 3 0.0009765625
        metric_row "VmHWM 2 s after start (MB)" "$work/sessions.txt" 4 0.0009765625
        metric_row "CPU idle at the start screen, 10 s (% of a core, stat)" "$work/sessions.txt" 5
        metric_row "CPU idle at the start screen, 10 s (% of a core, schedstat of live threads)" "$work/sessions.txt" 6
        metric_row "CPU while a game runs, 30 s (% of a core, stat)" "$work/sessions.txt" 7
        metric_row "CPU while a game runs, 30 s (% of a core, schedstat of live threads)" "$work/sessions.txt" 8
        echo
        echo "The stat rows count every thread the process ever had; schedstat adds up the threads alive"
        echo "at both readings, in nanoseconds, and misses those that ended in between (LTris in a game)."
        echo
        echo "Ours only, a trio dropped again and again (space held, X key repeat), ${drop_seconds} s:"
        echo "$(awk '{print $2}' "$work/drop.txt" | stats | awk '{printf "%s (%s–%s)", $2, $1, $3}') % of a core (stat),"
        echo "$(awk '{print $3}' "$work/drop.txt" | stats | awk '{printf "%s (%s–%s)", $2, $1, $3}') % (schedstat)."
        echo
        echo "## Against the floor: a bare SDL2 program ($startup_runs start-ups; median (min–max))"
        echo
        echo "\`sdl_floor\` (\`bench/floor.cpp\`) opens one borderless 521 × 410 window with a software surface,"
        echo "fills it and waits: what SDL itself costs. Measured in the same start-up rounds as the others."
        echo
        echo "| measure | Morbela | bare SDL2 | Morbela ÷ floor |"
        echo "|---|---|---|---|"
        floor_row "start-up: exec → window mapped (ms)" "$work/startup.txt" 4 "$work/startup.txt" 4 0.001
        floor_row "start-up: exec → first frame (ms)" "$work/startup.txt" 5 "$work/startup.txt" 5 0.001
        floor_row "VmRSS 2 s after start (MB)" "$work/sessions.txt" 3 "$work/floor-memory.txt" 3 0.0009765625
        echo
        echo "## Responsiveness (ours, trace build)"
        echo
        echo "| measure | min | median | max | samples | target | |"
        echo "|---|---|---|---|---|---|---|"
        echo "| key event → end of its screen update (µs) | $(tr ' ' '|' <<<"$latency" | sed 's/|/ | /g') | $(key_latencies | wc -l) | median < 1000 | $(verdict "$(cut -d' ' -f2 <<<"$latency")" 999) |"
        echo "| fall step lateness behind tickbase + (k−1) × interval (ms) | $(cut -d' ' -f2 <<<"$steps" | stats | sed 's/ / | /g') | $(wc -l <<<"$steps") | max ≤ 22: one tick + 1 ms counter step + 1 ms wake-up | $(verdict "$(cut -d' ' -f2 <<<"$steps" | stats | cut -d' ' -f3)" 22) ($(awk '$2 > 22' <<<"$steps" | wc -l) over) |"
        echo "| drift within a rhythm: slope (ms per step), largest change of lateness from step 2 (ms) | | $(drift <<<"$steps" | cut -d' ' -f1) | $(drift <<<"$steps" | cut -d' ' -f2) | $(awk '$1 >= 2' <<<"$steps" | wc -l) | ≈ 0 | |"
        echo "| rectangles pushed per fall step | $(cut -d' ' -f3 <<<"$steps" | stats | sed 's/ / | /g') | $(wc -l <<<"$steps") | ≤ 6 | $(verdict "$(cut -d' ' -f3 <<<"$steps" | stats | cut -d' ' -f3)" 6) |"
        echo
        echo "## Targets"
        echo
        echo "| target | figure | |"
        echo "|---|---|---|"
        echo "| start-up at or below the fastest peer | $(awk -v o="$ours_start" -v p="$best_peer" 'BEGIN {printf "%.0f ms vs %.0f ms", o / 1000, p / 1000}') | $(verdict "$ours_start" "$best_peer") |"
        echo "| window mapped at or before LTris's | $(awk -v o="$ours_mapped" -v p="$ltris_mapped" 'BEGIN {printf "%.1f ms vs %.1f ms", o / 1000, p / 1000}') | $(verdict "$ours_mapped" "$ltris_mapped") |"
        echo "| window mapped ≤ 1.1 × the bare SDL2 program's | $(awk -v o="$ours_mapped" -v f="$floor_mapped" 'BEGIN {printf "%.1f ms vs %.1f ms (× %.2f)", o / 1000, f / 1000, o / f}') | $(verdict "$ours_mapped" "$(awk -v f="$floor_mapped" 'BEGIN {print 1.1 * f}')") |"
        echo "| VmRSS ≤ 13 MB | $(awk -v r="$rss" 'BEGIN {printf "%.1f MB", r / 1024}') | $(verdict "$rss" 13312) |"
        echo "| idle ≤ 0.2 % of a core (stat; 0 means under one 10 ms tick in 10 s) | $idle % | $(verdict "$idle" 0.2) |"
        echo "| running ≤ 1 % of a core | $game % | $(verdict "$game" 1) |"
        echo "| (drop, no target) | $drop % | |"
        echo
        cat "$work/web.md"
        echo
        cat "$work/pad.md"
        echo
        echo "## Rules (Google Benchmark, CPU time per iteration)"
        echo
        echo "| benchmark | time | counters |"
        echo "|---|---|---|"
        rules_rows
        echo
        echo "How each figure is taken: [README.md](README.md)."
    } >"$bench/RESULTS.md"
    cat "$bench/RESULTS.md"
}
