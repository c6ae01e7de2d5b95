#!/usr/bin/env bash
# Builds the game for web browsers into build-web/ (the page, the wasm, the assets).
#   scripts/web.sh            installs what is missing (Debian 12), builds the libraries once
#                             into a cache outside the repository, then the game
# The libraries (SDL2, SDL2_ttf, FreeType, Box2D, SQLite, libpng, zlib, nlohmann-json) are
# Debian's own source packages compiled with Debian's emscripten: its ports download from
# the internet, which these machines cannot reach. The cache is
# ${TORIM_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/torim-web}, one prefix per set of versions.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$here/build-web
cache=${TORIM_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/torim-web}
jobs=$(nproc)
# Bumped whenever the way a library is built below changes, so an old prefix is not reused.
recipe=1
sources=(libsdl2 libsdl2-ttf freetype box2d sqlite3 libpng1.6 zlib nlohmann-json3)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# Debian's emscripten runs its JavaScript tools with node, whose Debian modules (acorn) live here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# deb-src for the archive the machine already installs from, once.
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  list=/etc/apt/sources.list.d/debian.sources
  if [ -f "$list" ]; then
    echo "web: adding deb-src beside $list"
    # The same entries (archive, suites, signing key), for sources.
    awk 'BEGIN{RS="";ORS="\n\n"} /Types:[^\n]*deb/ && !/Types:[^\n]*deb-src/ {sub(/Types:[^\n]*/,"Types: deb-src"); print}' \
      "$list" | $sudo tee /etc/apt/sources.list.d/torim-deb-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    echo "web: adding deb-src lines beside /etc/apt/sources.list"
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list | $sudo tee /etc/apt/sources.list.d/torim-deb-src.list >/dev/null
  else
    echo "web: no apt source list found to add deb-src to" >&2
    exit 1
  fi
  updated=0
else
  updated=1
fi

packages=(emscripten cmake make pkg-config dpkg-dev tcl gcc fonts-dejavu-core gzip)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ "$updated" = 0 ] || ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version'; then
  $sudo apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

# The prefix is named by what goes into it: every source version, the compiler, the recipe.
versions=""
for s in "${sources[@]}"; do
  v=$(apt-cache showsrc "$s" | sed -n 's/^Version: //p' | sort -V | tail -1)
  [ -n "$v" ] || { echo "web: no source package $s in the apt lists" >&2; exit 1; }
  versions+="$s=$v "
done
emver=$(emcc --version | sed -n 1p)
key=$(printf '%s|%s|%s' "$versions" "$emver" "$recipe" | sha256sum | cut -c1-16)
prefix=$cache/prefix-$key

if [ ! -f "$prefix/.complete" ]; then
  echo "web: building the libraries into $prefix (once for these versions)"
  start=$(date +%s)
  work=$cache/work-$key
  rm -rf "$work" "$prefix"
  mkdir -p "$work" "$prefix"
  cd "$work"
  # apt-get fetches each .dsc and tarball and checks them against the hashes of the signed
  # Sources index (Release, signed by the archive key); dpkg-source then checks every tarball
  # against the .dsc's own checksums as it unpacks and applies Debian's patches.
  # A file that does not match stops the build here.
  apt-get source -qq "${sources[@]}" >fetch.log 2>&1 || { cat fetch.log >&2; exit 1; }
  grep -h '^Checksums-Sha256' -A 6 ./*.dsc | grep -E '^ [0-9a-f]{64} ' | while read -r sum _ file; do
    echo "$sum  $file"
  done | sha256sum --quiet -c - || { echo "web: a source tarball does not match its .dsc" >&2; exit 1; }
  dir() { find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }
  opt=(-O2)
  cm() {  # source folder, build folder, cmake options...
    local src=$1 bld=$2
    shift 2
    emcmake cmake -S "$src" -B "$bld" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
      -DCMAKE_C_FLAGS="${opt[*]}" -DCMAKE_CXX_FLAGS="${opt[*]}" "$@" >"$bld.log" 2>&1 ||
      { tail -40 "$bld.log" >&2; exit 1; }
    cmake --build "$bld" -j"$jobs" >>"$bld.log" 2>&1 || { tail -40 "$bld.log" >&2; exit 1; }
    cmake --install "$bld" >>"$bld.log" 2>&1 || { tail -40 "$bld.log" >&2; exit 1; }
  }

  # zlib: its CMake wants a file the Debian tarball leaves out; its own configure does not.
  ( cd "$(dir zlib)" && CFLAGS="${opt[*]}" emconfigure ./configure --static --prefix="$prefix" >../zlib.log 2>&1 &&
    emmake make -j"$jobs" install >>../zlib.log 2>&1 ) || { tail -40 zlib.log >&2; exit 1; }
  echo "web:   zlib"

  cm "$(dir libpng1.6)" png -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
     -DZLIB_ROOT="$prefix"
  echo "web:   libpng"

  # Its header checks fail under the cross compiler; the web's C library has both headers.
  cm "$(dir freetype)" freetype -DHAVE_UNISTD_H=1 -DHAVE_FCNTL_H=1 -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
     -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$prefix"
  echo "web:   freetype"

  cm "$(dir libsdl2)" sdl -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
     -DSDL_PTHREADS=OFF
  echo "web:   SDL2"

  cm "$(dir libsdl2-ttf)" ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
     -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  echo "web:   SDL2_ttf"

  cm "$(dir box2d)" box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  echo "web:   Box2D"

  cm "$(dir nlohmann-json3)" json -DJSON_BuildTests=OFF -DJSON_Install=ON
  echo "web:   nlohmann-json"

  # SQLite: its tree makes the one-file amalgamation with host tools (tclsh), which is then
  # compiled for the web alone. One thread, no extensions loaded from files, and no WAL
  # (it needs memory shared between processes; a page's files have one writer).
  ( cd "$(dir sqlite3)" && mkdir -p host && cd host && ../configure >../../sqlite.log 2>&1 &&
    make sqlite3.c >>../../sqlite.log 2>&1 &&
    emcc "${opt[@]}" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -c sqlite3.c -o sqlite3.o &&
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && mkdir -p "$prefix/include" &&
    cp sqlite3.h sqlite3ext.h "$prefix/include/" ) || { tail -40 sqlite.log >&2; exit 1; }
  echo "web:   SQLite"

  echo "$versions" >"$prefix/versions.txt"
  touch "$prefix/.complete"
  cd "$here"
  rm -rf "$work"
  echo "web: libraries built in $(( $(date +%s) - start )) s"
fi

# The game. The sysroot's own SDL2 package would turn SDL2::SDL2 into the downloading port,
# so packages are looked up in the prefix only.
cd "$here"
bld=$here/build-web-cmake
mkdir -p "$bld"
emcmake cmake -S "$here" -B "$bld" -DCMAKE_BUILD_TYPE=Release -DTORIM_WEB=ON -DTORIM_BENCH=OFF \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DTORIM_WEB_OUT="$out" >"$bld/configure.log" 2>&1 ||
  { tail -60 "$bld/configure.log" >&2; exit 1; }
cmake --build "$bld" -j"$jobs" --target torim_web
echo "web: built $out"
du -sh "$out"/* | sed 's/^/web:   /'
