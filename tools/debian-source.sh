# Sourced by the Windows scripts. debian_source PACKAGE[=VERSION] DIR downloads the files of a
# Debian source package into DIR. apt reads its own configuration there: deb-src entries that
# mirror the system's Debian entries (same archives, suites and keyrings), its own lists and its
# own cache, so the system's apt sources and lists are left as they are.

# The system's Debian entries, deb822 or one-line, as deb-src entries in deb822 form.
debian_source_entries() {
  local files=()
  [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
  for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && files+=("$f")
  done
  awk '
    function flush() {
      if (types ~ /(^| )deb( |$)/ && uris ~ /debian\.org/ && enabled != "no")
        printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n%s\n", uris, suites, components, signed
      types = uris = suites = components = signed = enabled = ""
    }
    FNR == 1 { flush() }
    FILENAME ~ /\.list$/ || FILENAME ~ /sources\.list$/ {
      if ($1 != "deb") next
      signed = ""
      if ($2 ~ /^\[/) {
        options = $0; sub(/^deb *\[/, "", options); sub(/\].*/, "", options)
        if (match(options, /signed-by=[^ ]+/)) signed = "Signed-By: " substr(options, RSTART + 10, RLENGTH - 10) "\n"
        sub(/^deb *\[[^]]*\] */, "deb ")
      }
      $0 = $0; uris = $2; suites = $3; components = ""
      for (i = 4; i <= NF; i++) components = components (i > 4 ? " " : "") $i
      types = "deb"; enabled = ""; flush(); next
    }
    /^[ \t]*#/ { next }
    /^[ \t]*$/ { flush(); next }
    { key = tolower($1); value = $0; sub(/^[^:]*:[ \t]*/, "", value) }
    key == "types:" { types = value }
    key == "uris:" { uris = value }
    key == "suites:" { suites = value }
    key == "components:" { components = value }
    key == "signed-by:" { signed = "Signed-By: " value "\n" }
    key == "enabled:" { enabled = tolower(value) }
    END { flush() }
  ' "${files[@]}"
}

debian_source() {
  local package=$1 dir=$2 apt=$2/apt
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts"
  : >"$apt/sources.list"
  debian_source_entries >"$apt/parts/debian-src.sources"
  [ -s "$apt/parts/debian-src.sources" ] || {
    echo "no Debian entry in the system's apt sources to mirror" >&2
    return 1
  }
  local options=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/parts"
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User=root)
  apt-get "${options[@]}" -qq update &&
    (cd "$dir" && apt-get "${options[@]}" -qq source --download-only "$package")
}
