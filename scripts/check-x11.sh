#!/usr/bin/env bash
# Installs the program into a scratch folder, starts it under a real X display
# (Xvfb) and checks that the Setup window opens with its caption.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
export XDG_CONFIG_HOME="$prefix/config"
unset QT_QPA_PLATFORM

cat > "$prefix/probe.sh" <<'PROBE'
#!/usr/bin/env bash
"$1" &
pid=$!
caption='  Orvane_Assistant    Revision  1.3.1'
for _ in $(seq 1 50); do
    if xwininfo -root -tree 2>/dev/null | grep -qF "\"$caption\""; then
        kill "$pid"
        echo "X11 check: Setup opened with the caption \"$caption\""
        exit 0
    fi
    sleep 0.2
done
kill "$pid" 2>/dev/null || true
echo "X11 check: no window with the caption \"$caption\"" >&2
xwininfo -root -tree >&2 || true
exit 1
PROBE
chmod +x "$prefix/probe.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$prefix/probe.sh" "$prefix/Orvane_Assistant"
