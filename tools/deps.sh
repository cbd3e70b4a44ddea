#!/bin/sh
# Checks the Debian packages that building and testing need: the base list
# here and the names in tools/extra-packages (space separated, any number of
# lines, # starts a comment). As root it installs the missing ones;
# otherwise it prints the one line that would.
PACKAGES="cmake g++ make pkg-config libncurses-dev libgtest-dev tmux"
EXTRA="$(dirname "$0")/extra-packages"
[ -r "$EXTRA" ] && PACKAGES="$PACKAGES $(sed 's/#.*//' "$EXTRA")"
missing=""
for p in $PACKAGES; do
  case " $missing " in *" $p "*) continue ;; esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || exit 1
  apt-get install -y -qq --no-install-recommends $missing >/dev/null || exit 1
else
  echo "Missing packages. Install them with:"
  echo "  sudo apt-get install -y$missing"
  exit 1
fi
