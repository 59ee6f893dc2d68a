#!/usr/bin/env bash
# Times turning a camera picture into the X root's wallpaper, start to finish, as separate
# processes: the player's play step on the command line (`palvina-desktop show`: compose for the
# screen, write the BMP the player keeps, hand the composition to the root in memory) against
# the root setters people use, on a private Xvfb.
#
#   bench/apply-vs-peers.sh [BUILD_DIR]        (default /work/main/build)
#
# Needs a build with the targets palvina-desktop, palvina-compose and palvina-bench-photos.
# Environment: RUNS (20), WARMUP (3), SCREEN (1920x1080), SIZES (1920x1080,6000x4000), DETAIL
# (2.7: about 3 bits per pixel), OUT_DIR (BUILD_DIR/bench-results).
set -euo pipefail

build=$(realpath "${1:-/work/main/build}")
runs=${RUNS:-20}
warmup=${WARMUP:-3}
screen=${SCREEN:-1920x1080}
sizes=${SIZES:-1920x1080,6000x4000}
detail=${DETAIL:-2.7}
out_dir=${OUT_DIR:-$build/bench-results}

die() { echo "apply-vs-peers: $*" >&2; exit 1; }

desktop=$build/tools/palvina-desktop
compose=$build/app/palvina-compose
[[ -x $desktop ]] || die "no $desktop: build the target palvina-desktop first"
[[ -x $compose ]] || die "no $compose: build the target palvina-compose first"
photos_tool=$(find "$build" -name palvina-bench-photos -type f -perm -u+x -print -quit)
[[ -n $photos_tool ]] || die "no palvina-bench-photos under $build: build that target first"

missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
command -v xwallpaper >/dev/null || missing+=(xwallpaper)
command -v hsetroot >/dev/null || missing+=(hsetroot)
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v xprop >/dev/null || missing+=(x11-utils)
if ((${#missing[@]})); then
    echo "installing ${missing[*]}" >&2
    apt-get install -y "${missing[@]}" >&2 || die "cannot install ${missing[*]}"
fi

work=$(mktemp -d)
xvfb=
cleanup() {
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

n=70
while [[ -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 "${screen}x24" -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 200); do [[ -e /tmp/.X11-unix/X$n ]] && break; sleep 0.05; done
[[ -e /tmp/.X11-unix/X$n ]] || die "Xvfb did not start"
export DISPLAY=:$n
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION
# The tools keep their record of what they applied here, not in the user's own folder.
export XDG_CONFIG_HOME=$work/config
[[ $("$desktop" backend) == x-root ]] || die "the wallpaper backend here is not the X root"

echo "generating test pictures ($sizes, detail $detail)" >&2
"$photos_tool" --detail "$detail" "$work" ${sizes//,/ } >/dev/null
mkdir -p "$work/Images/Mask"

pic="$work/photo-{size}.jpg"
commands=(
    "$desktop show 1 $pic $work/Images/Palvina.bmp"
    "sh -c '$compose --screen $screen --class 1 $pic $work/two.bmp && $desktop apply $work/two.bmp'"
    "xwallpaper --stretch $pic"
    "hsetroot -fill $pic"
)
root_pixmap() { xprop -root _XROOTPMAP_ID 2>/dev/null | sed -n 's/.*# //p'; }
for size in ${sizes//,/ }; do
    for command in "${commands[@]}"; do
        xprop -root -remove _XROOTPMAP_ID
        eval "${command//\{size\}/$size}" || die "failed: ${command//\{size\}/$size}"
        [[ -n $(root_pixmap) ]] || die "no root pixmap after: ${command//\{size\}/$size}"
    done
done

mkdir -p "$out_dir"
json=$out_dir/apply-vs-peers.json
hyperfine -N --warmup "$warmup" --runs "$runs" -L size "$sizes" --export-json "$json" "${commands[@]}" >&2

python3 - "$json" <<'PY'
import json
import sys

def label(command):
    if " show " in command:
        return "palvina step"
    if "palvina-compose" in command:
        return "compose+apply"
    return command.split()[0]

results = json.load(open(sys.argv[1]))["results"]
table = {}
for r in results:
    cores = (r["user"] + r["system"]) / r["mean"]
    table.setdefault(r["parameters"]["size"], {})[label(r["command"])] = (r["median"] * 1000, r["mean"] * 1000, cores)
columns = ["palvina step", "compose+apply", "xwallpaper", "hsetroot"]
print()
print("median ms (mean, CPU/wall); ratio = palvina step / xwallpaper --stretch")
print(f"{'picture':>10} " + " ".join(f"{c:>24}" for c in columns) + f" {'ratio':>7}")
for size, row in table.items():
    cells = " ".join(f"{row[c][0]:8.1f} ({row[c][1]:6.1f}, {row[c][2]:4.2f})" if c in row else f"{'-':>24}"
                     for c in columns)
    print(f"{size:>10} {cells} {row['palvina step'][0] / row['xwallpaper'][0]:7.2f}")
PY
echo
echo "raw results: $json"
