# A transcript cut into its days, each day as one line: its number, its bytes and its SHA-256.
# A year's transcript is megabytes; this is how the recorded year keeps it in the tree.
#   transcript_days < TRANSCRIPT
transcript_days() {
    local pieces
    pieces=$(mktemp -d)
    awk -v dir="$pieces" '{ file = sprintf("%s/%03d", dir, day); print > file }
        /TIME TO START A NEW DAY!/ { close(file); ++day }'
    local piece
    for piece in "$pieces"/*; do
        printf 'day %d %d %s\n' "$((10#${piece##*/}))" "$(wc -c < "$piece")" \
            "$(sha256sum < "$piece" | cut -d' ' -f1)"
    done
    rm -r "$pieces"
}
