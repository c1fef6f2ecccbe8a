# Shell helper for the tests that drive programs on a display: source it.
#   poll SECONDS COMMAND [ARG...]   runs COMMAND every 0.2 s until it succeeds (status 0)
#                                   or SECONDS have passed (status 1).
poll() {
    local tries=$(($1 * 5))
    shift
    for _ in $(seq 1 "$tries"); do
        if "$@"; then
            return 0
        fi
        sleep 0.2
    done
    return 1
}
