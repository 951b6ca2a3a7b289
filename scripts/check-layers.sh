#!/usr/bin/env bash
# Checks that includes follow the layers: src/core never includes src/gui, korva-cli never includes
# src/gui, and inside each layer a folder includes only itself and the folders listed before it.
# Prints every offending file and include; exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

core_order=(platform record tax settings files document print letters review jobs)
gui_order=(widgets pages dialogs letters app)

rank() { # rank <name> <list...>: position of name in the list, or -1
    local name=$1 i=0
    shift
    for f in "$@"; do
        [ "$f" = "$name" ] && { echo $i; return; }
        i=$((i + 1))
    done
    echo -1
}

bad=0
report() {
    echo "layers: $1: includes \"$2\": $3" >&2
    bad=1
}

while IFS= read -r -d '' file; do
    rel=${file#src/}
    layer=${rel%%/*}
    rest=${rel#*/}
    folder=${rest%%/*}
    if [ "$layer" = core ]; then order=("${core_order[@]}"); else order=("${gui_order[@]}"); fi
    own=$(rank "$folder" "${order[@]}")
    if [ "$own" -lt 0 ]; then
        report "$file" "-" "src/$layer/$folder is not a folder of the $layer layer"
        continue
    fi
    while IFS= read -r inc; do
        case "$inc" in
        gui/*)
            if [ "$layer" = core ]; then
                report "$file" "$inc" "the core never includes a window"
                continue
            fi
            ;;
        core/*)
            [ "$layer" = gui ] && continue # any core folder is below every window
            ;;
        *)
            report "$file" "$inc" "project headers are named from src/, as core/... or gui/..."
            continue
            ;;
        esac
        [ "${inc%%/*}" = "$layer" ] || continue
        sub=${inc#*/}
        sub=${sub%%/*}
        r=$(rank "$sub" "${order[@]}")
        if [ "$r" -lt 0 ]; then
            report "$file" "$inc" "src/$layer/$sub is not a folder of the $layer layer"
        elif [ "$r" -gt "$own" ]; then
            report "$file" "$inc" "$layer/$folder may include only ${order[*]:0:$((own + 1))}"
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src/core src/gui -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

while IFS= read -r -d '' file; do
    while IFS= read -r inc; do
        case "$inc" in gui/*) report "$file" "$inc" "korva-cli runs without a display and links only the core" ;; esac
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find cli -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

exit $bad
