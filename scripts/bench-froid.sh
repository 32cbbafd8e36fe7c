#!/usr/bin/env bash
# Measures the first look at a folder: kolvo-report -r (-j 1 and the default) and the
# window's build, against the input/output floor (list the tree, open each file, read its
# first 16 KiB, close it) on 1, 2 and 16 threads, on the tree of scripts/bench.sh, cold and
# warm, side by side. Cold: the page cache is dropped before each run (sync, then
# /proc/sys/vm/drop_caches), which only root may do; otherwise the cold part is skipped.
# The programs measured are brought back into memory after the drop (the command by a run of
# --version, the window by a build before the drop): only the tree is cold.
#   KOLVO_BENCH_ARBRE  the benchmark tree (build/bench/arbre by default)
#   KOLVO_BENCH_BUILD  a benchmark build to measure as it stands, not rebuilt (another version's)
#   KOLVO_BENCH_TOURS  rounds, the median kept (5 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests

build="${KOLVO_BENCH_BUILD:-build/bench}"
arbre="${KOLVO_BENCH_ARBRE:-$build/arbre}"
if [ -z "${KOLVO_BENCH_BUILD:-}" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOLVO_BENCH=ON -DKOLVO_TESTS=OFF
  cmake --build "$build" -j2 --target kolvo-report kolvo_generer_arbre kolvo_plancher_lectures \
    kolvo_mesurer_construction
fi

if [ ! -f "$arbre/.complet" ]; then
  echo "== writing the tree in $arbre"
  rm -rf "$arbre"
  "$build/bench/kolvo_generer_arbre" "$arbre"
  touch "$arbre/.complet"
fi

python3 - "$build" "$arbre" "${KOLVO_BENCH_TOURS:-5}" <<'PY'
import os, statistics, subprocess, sys, time

build, arbre, tours = sys.argv[1], os.path.abspath(sys.argv[2]) + "/", int(sys.argv[3])
commande = os.path.join(build, "cli/kolvo-report")
plancher = os.path.join(build, "bench/kolvo_plancher_lectures")
fenetre = os.path.join(build, "bench/kolvo_mesurer_construction")
froid = os.geteuid() == 0
if not froid:
    print("== not root: the page cache cannot be dropped, the cold part is skipped")

def vider_cache():
    os.sync()
    with open("/proc/sys/vm/drop_caches", "w") as f:
        f.write("3\n")

def lancer(args, sortie=subprocess.DEVNULL):
    r = subprocess.run(args, stdout=sortie, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        sys.exit("failed: %s\n%s" % (" ".join(args), r.stderr))
    return r.stdout

def duree(args, a_froid):
    """Wall time of one run of a program; cold: the cache dropped, the program brought back."""
    if a_froid:
        vider_cache()
        lancer([args[0], "--version"] if args[0] == commande else [args[0], "/nonexistent/", "1"])
    debut = time.monotonic()
    lancer(args)
    return time.monotonic() - debut

def construction(fils, a_froid):
    """The window's listing and build times, one measured build."""
    args = [fenetre, arbre, fils, "1"] + (["froid"] if a_froid else [])
    liste, bati = lancer(args, subprocess.PIPE).split()
    return float(liste), float(bati)

lignes = [
    ("floor, 1 thread", lambda f: duree([plancher, arbre, "1"], f)),
    ("floor, 2 threads", lambda f: duree([plancher, arbre, "2"], f)),
    ("floor, 16 threads", lambda f: duree([plancher, arbre, "16"], f)),
    ("kolvo-report -r -j 1", lambda f: duree([commande, "-r", "-j", "1", arbre], f)),
    ("kolvo-report -r (default)", lambda f: duree([commande, "-r", arbre], f)),
    ("window build -j 1", lambda f: construction("1", f)),
    ("window build (default)", lambda f: construction("auto", f)),
]
modes = ([True] if froid else []) + [False]
mesures = {(nom, m): [] for nom, _ in lignes for m in modes}
listes = {m: [] for m in modes}
# The cold rounds first, then the warm ones: a run just after a drop finds the files in memory
# but the kernel's caches of names and pages still settling, which is neither cold nor warm.
for m in modes:
    if not m:
        for nom, mesurer in lignes:
            mesurer(False)
            mesurer(False)
    for t in range(tours):
        for nom, mesurer in lignes:
            if not m and not nom.startswith("window"):
                mesurer(False)  # a run before warms the cache; the window's program builds once first
            r = mesurer(m)
            if isinstance(r, tuple):
                listes[m].append(r[0])
                r = r[1]
            mesures[(nom, m)].append(r)

med = {k: statistics.median(v) for k, v in mesures.items()}
nb = lancer([plancher, arbre, "0"], subprocess.PIPE).split()[1]
print("== %s files, median of %d rounds, wall seconds" % (nb, tours))
print("  %-28s %9s %10s %9s %12s" % ("", "cold", "/best floor", "warm", "/floor 2 thr"))
plancher_froid = min(med[(n, True)] for n, _ in lignes[:3]) if froid else None
for nom, _ in lignes:
    c = ("%9.3f %10.2f" % (med[(nom, True)], med[(nom, True)] / plancher_froid)) if froid else "%9s %10s" % ("-", "-")
    w = med[(nom, False)]
    print("  %-28s %s %9.3f %12.2f" % (nom, c, w, w / med[("floor, 2 threads", False)]))
for m in modes:
    print("  the window's listing before the click, %s: %.3f s" % ("cold" if m else "warm", statistics.median(listes[m])))
print("  warm, kolvo-report -r -j 1 / default: %.2f times"
      % (med[("kolvo-report -r -j 1", False)] / med[("kolvo-report -r (default)", False)]))
PY
