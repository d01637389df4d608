#!/usr/bin/env bash
# Fetches Debian's source packages of the libraries the web build compiles itself, through apt's own
# client and a source list kept in DIR (the system's source list is left alone), and unpacks them.
#   scripts/web/fetch-sources.sh DIR PACKAGE...
# A package already unpacked in DIR/src is not fetched again.
set -euo pipefail

dir=${1:?usage: fetch-sources.sh DIR PACKAGE...}
shift
mkdir -p "$dir/apt/lists/partial" "$dir/apt/parts" "$dir/src"
dir=$(cd "$dir" && pwd)

missing=()
for p in "$@"; do
  [ -e "$dir/src/$p.unpacked" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# The same archive the system installs from, for sources: its address is taken from the system's
# own apt configuration (the first archive that carries bookworm), so a machine set up with a
# mirror fetches from that mirror.
archive=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(TARGET_OF)' 2> /dev/null |
  awk '$2 == "bookworm" && $3 == "deb" { print $1; exit }' || true)
if [ -z "$archive" ]; then
  # Before the first apt-get update apt lists no targets: read the configuration itself.
  archive=$(cat /etc/apt/sources.list.d/*.sources 2> /dev/null | awk '$1 == "URIs:" { print $2; exit }' || true)
fi
if [ -z "$archive" ]; then
  archive=$(awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' \
    /etc/apt/sources.list 2> /dev/null | head -n 1 || true)
fi
if [ -z "$archive" ]; then
  echo "web: apt knows no archive of Debian bookworm to take the sources from" >&2
  exit 1
fi
cat > "$dir/apt/parts/debian-src.sources" << EOF
Types: deb-src
URIs: ${archive%/}
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$dir/apt/parts"
  -o "Dir::State::Lists=$dir/apt/lists" -o "Dir::Cache=$dir/apt/cache" -o APT::Sandbox::User=root)
mkdir -p "$dir/apt/cache/archives/partial"
if [ ! -e "$dir/apt/lists/updated" ]; then
  echo "web: reading Debian's source index"
  apt-get "${apt_opts[@]}" update -qq
  touch "$dir/apt/lists/updated"
fi
cd "$dir/src"
for p in "${missing[@]}"; do
  echo "web: fetching the Debian source of $p"
  apt-get "${apt_opts[@]}" source -qq --download-only "$p"
  dsc=$(ls -t "${p}"_*.dsc | head -n 1)
  # The upstream tree as Debian ships it, without Debian's patches: they touch the autotools
  # inputs, which would then want regenerating with tools of other versions.
  folder=$(dpkg-source --no-check --skip-patches -x "$dsc" 2>&1 | sed -n 's/.*extracting .* in //p' | tail -n 1)
  [ -n "$folder" ] && [ -d "$folder" ] || { echo "web: could not unpack $dsc" >&2; exit 1; }
  echo "$folder" > "$p.unpacked"
done
