#!/usr/bin/env bash
# Runs a command in a network namespace of its own with only loopback up, so nothing it does
# can reach beyond this machine, not even a name look-up. As root through unshare -n; as
# another user through a user namespace (unshare -r -n) where the kernel allows it.
# Usage: scripts/loopback_only.sh COMMAND [ARGUMENTS...]
set -euo pipefail
if [ "$(id -u)" -eq 0 ]; then
  namespace=(unshare -n)
else
  namespace=(unshare -r -n)
fi
exec "${namespace[@]}" -- bash -c 'ip link set lo up && exec "$@"' loopback_only "$@"
