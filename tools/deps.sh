#!/bin/sh
# Checks the Debian packages that building and testing need: the base list
# here and the names in tools/extra-packages (space separated, any number of
# lines, # starts a comment). As root it installs the missing ones;
# otherwise it prints the one line that would. Then installs the npm
# packages of the browser tests from their lock file.
PACKAGES="cmake g++ make pkg-config libncurses-dev libgtest-dev tmux"
EXTRA="$(dirname "$0")/extra-packages"
[ -r "$EXTRA" ] && PACKAGES="$PACKAGES $(sed 's/#.*//' "$EXTRA")"
missing=""
for p in $PACKAGES; do
  case " $missing " in *" $p "*) continue ;; esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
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
fi

# The browser tests' client, at the versions its lock file pins, installed
# with the machine's npm; again only when the lock file has changed.
BROWSER_TESTS="$(dirname "$0")/../tests/pdf/browser"
if [ -r "$BROWSER_TESTS/package-lock.json" ] &&
  ! cmp -s "$BROWSER_TESTS/package-lock.json" "$BROWSER_TESTS/node_modules/.installed-lock.json"; then
  command -v npm >/dev/null || { echo "npm is missing: the browser tests need Node.js and npm"; exit 1; }
  echo "Installing the browser tests' packages (npm ci)"
  (cd "$BROWSER_TESTS" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null) || exit 1
  cp "$BROWSER_TESTS/package-lock.json" "$BROWSER_TESTS/node_modules/.installed-lock.json"
fi
exit 0
