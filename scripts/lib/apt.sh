# Sourced by the scripts that install Debian packages.
#
# apt_get ARGS...: runs apt-get with ARGS, waiting (up to ZOL_APT_WAIT
# seconds, 300 by default) for another package manager to let go of its lock
# instead of failing at once, and saying that it waits.

apt_get() {
    local limit=${ZOL_APT_WAIT:-300} waited=0 log rc
    log=$(mktemp)
    while true; do
        rc=0
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=10 "$@" 2>"$log" || rc=$?
        cat "$log" >&2
        if ((rc == 0)) || ! grep -qE 'Could not get lock|Unable to acquire|Unable to lock' "$log"; then
            rm -f "$log"
            return "$rc"
        fi
        if ((waited >= limit)); then
            echo "apt: the package manager's lock is still held after ${waited} s; giving up" >&2
            rm -f "$log"
            return "$rc"
        fi
        echo "apt: another program holds the package manager's lock; waiting for it (${waited} s of ${limit} s)" >&2
        sleep 5
        waited=$((waited + 15))
    done
}
