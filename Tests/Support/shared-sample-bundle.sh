#!/usr/bin/env bash
# shared-sample-bundle.sh TOOL [OPTION] BUNDLE_DIR: the sample-bundle tool as the tests run it. With
# ORVEL_SAMPLE_BUNDLE_CACHE naming a folder (Tools/run-tests.sh makes a new one for each run), a kind of bundle
# (the option) is written once per run and each later call gets a copy of it: the bundles do not depend on
# their folder, and writing one costs a sanitized tool one to five seconds, which hundreds of player tests paid.
# Each caller gets its own copy, so a test that damages its bundle damages no other. Without the variable, or
# for a call the tool would refuse, the tool runs itself.
set -uo pipefail
tool=$1
shift
cache=${ORVEL_SAMPLE_BUNDLE_CACHE:-}
if [[ -z $cache || ! -d $cache || $# -lt 1 || $# -gt 2 ]]; then exec "$tool" "$@"; fi
bundle=${!#}
kind=main
if (($# == 2)); then kind=${1#--}; fi
if [[ $bundle == -* || ! -d $(dirname -- "$bundle") || ! $kind =~ ^[a-z-]+$ ]]; then exec "$tool" "$@"; fi

kept="$cache/$kind"
if [[ -d $kept ]]; then
  mkdir -p -- "$bundle" && cp -a -- "$kept/." "$bundle/" || exit 1
  echo "wrote the sample bundle in $bundle" # the tool's own line
  exit 0
fi
"$tool" "$@" || exit
# Copied beside the kept one and renamed into place, so a test that reads it never sees half a bundle; when two
# tests miss together the second rename finds the first in place and its copy goes.
fresh=$(mktemp -d "$cache/$kind.XXXXXX") || exit 0
if ! cp -a -- "$bundle/." "$fresh/" || ! mv -T -- "$fresh" "$kept" 2> /dev/null; then rm -rf -- "$fresh"; fi
exit 0
