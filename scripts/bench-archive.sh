#!/usr/bin/env bash
# Measures kolvo-report at archive scale: time and peak memory of the raw and RTF outputs on
# the benchmark tree (10,320 files) and on ten hard-linked copies of it (103,200 files, no
# extra disk), the user CPU a file on one thread, then scripts/bench.sh's floor comparison.
# Warm cache. Wall times are only meaningful on a quiet machine; user CPU and peak memory
# hold on a busy one.
#   KOLVO_BENCH_ARBRE  the benchmark tree (build/bench/arbre by default); the large tree is
#   KOLVO_BENCH_BUILD  a benchmark build to measure as it stands, not rebuilt (another version's)
#                      made beside it, named after it with "-x10"
#   KOLVO_BENCH_TOURS  runs of each measure, the best kept (5 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests

build="${KOLVO_BENCH_BUILD:-build/bench}"
arbre="${KOLVO_BENCH_ARBRE:-$build/arbre}"
arbre="${arbre%/}"
grand="$arbre-x10"
tours="${KOLVO_BENCH_TOURS:-5}"
if [ -z "${KOLVO_BENCH_BUILD:-}" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOLVO_BENCH=ON -DKOLVO_TESTS=OFF
  cmake --build "$build" -j2 --target kolvo-report kolvo_generer_arbre kolvo_mesurer_rapport
fi
commande="$build/cli/kolvo-report"

if [ ! -f "$arbre/.complet" ]; then
  echo "== writing the tree in $arbre"
  rm -rf "$arbre"
  "$build/bench/kolvo_generer_arbre" "$arbre"
  touch "$arbre/.complet"
fi
if [ ! -f "$grand/.complet" ]; then
  echo "== linking ten copies of the tree in $grand"
  rm -rf "$grand"
  mkdir -p "$grand"
  for i in 0 1 2 3 4 5 6 7 8 9; do cp -al "$arbre" "$grand/copie$i"; done
  touch "$grand/.complet"
fi
vide="$(mktemp -d)"
trap 'rmdir "$vide"' EXIT

# Each measure runs the command several times (output to /dev/null) after one warming run,
# and keeps the least wall time, the least user CPU and the largest peak resident memory,
# from the kernel's own accounts of the child.
python3 - "$commande" "$arbre" "$grand" "$vide" "$tours" <<'PY'
import os, subprocess, sys

commande, arbre, grand, vide, tours = sys.argv[1:6]
tours = int(tours)

def nb_images(dossier):
    # the files of the tree, hidden ones aside, as the listing counts them
    n = 0
    for racine, dossiers, fichiers in os.walk(dossier):
        dossiers[:] = [d for d in dossiers if not d.startswith(".")]
        n += sum(1 for f in fichiers if not f.startswith("."))
    return n

def mesurer(args):
    meilleur = None
    for tour in range(tours + 1):
        debut = os.times().elapsed
        p = subprocess.Popen([commande] + args, stdout=subprocess.DEVNULL)
        _, statut, usage = os.wait4(p.pid, 0)
        duree = os.times().elapsed - debut
        if os.waitstatus_to_exitcode(statut) != 0:
            sys.exit("kolvo-report failed: %s" % args)
        if tour == 0:
            continue  # warms the cache
        m = (duree, usage.ru_utime, usage.ru_stime, usage.ru_maxrss)
        meilleur = m if meilleur is None else (min(meilleur[0], m[0]), min(meilleur[1], m[1]),
                                              min(meilleur[2], m[2]), max(meilleur[3], m[3]))
    return meilleur

n10 = nb_images(arbre)
n100 = nb_images(grand)
print("== kolvo-report -r -j 2, output to /dev/null (best of %d runs)" % tours)
print("  %-6s %9s %9s %9s %9s %11s" % ("format", "files", "time s", "user s", "sys s", "peak MB"))
for fmt in ("raw", "rtf"):
    for dossier, n in ((arbre, n10), (grand, n100)):
        t, u, s, rss = mesurer(["-r", "-j", "2", "-f", fmt, dossier])
        print("  %-6s %9d %9.2f %9.2f %9.2f %11.1f" % (fmt, n, t, u, s, rss / 1024))

print("== user CPU a file on one thread (-j 1, the empty-folder run subtracted)")
_, u0, _, _ = mesurer(["-r", "-j", "1", "-f", "raw", vide])
print("  empty folder: %.1f ms user" % (u0 * 1000))
for fmt in ("raw", "rtf"):
    for dossier, n in ((arbre, n10), (grand, n100)):
        _, u, _, _ = mesurer(["-r", "-j", "1", "-f", fmt, dossier])
        print("  %-4s %7d files: %6.3f s user, %5.2f us a file" % (fmt, n, u, (u - u0) / n * 1e6))
PY

echo "== floor comparison (scripts/bench.sh)"
"$build/bench/kolvo_mesurer_rapport" "$arbre" "$commande" "${KOLVO_BENCH_TOURS:-7}"
