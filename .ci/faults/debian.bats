#!/usr/bin/env bats
# The Debian package, checked by Debian's tools, each through its CI job.

# check and fault are called by name, in the bash of the case (case.bash);
# That finding is SC2317 to shellcheck 0.9, SC2329 to later versions.
# shellcheck disable=SC2317,SC2329
load case

# Outside the sandbox: it makes chroots of its own.
@test "autopkgtest-misspelt-banner" {
  fault() { unpack misspelt && sed -i "s/Tavrindel/Tavrindal/" "$ROW/misspelt.root/usr/bin/circle-area" && pack misspelt; }
  check() { .ci/run autopkgtest-this "$ROW"/misspelt/*.deb "$PACKAGE_TREE" --test-name=dialogue; }
  input_case --unsandboxed fault
  assert_failure 1
  assert_output --partial 'dialogue             FAIL non-zero exit status 1'
}

# The right dialogue on stdout and the right exit status, and noise on stderr.
# Outside the sandbox: it makes chroots of its own.
@test "autopkgtest-stderr-noise" {
  # shellcheck disable=SC2016 # the wrapper's own $status
  fault() { wrap noisy 'status=0; /usr/bin/circle-area.real || status=$?; echo noise >&2; exit $status'; }
  check() { .ci/run autopkgtest-this "$ROW"/noisy/*.deb "$PACKAGE_TREE" --test-name=dialogue; }
  input_case --unsandboxed fault
  assert_failure 1
  assert_output --partial 'dialogue             FAIL non-zero exit status 1'
}

# A manual page that names another version than the package's.
# Outside the sandbox: it makes chroots of its own.
@test "autopkgtest-man-page-version" {
  fault() {
    unpack old-page && page=$ROW/old-page.root/usr/share/man/man1/circle-area.1.gz &&
    zcat "$page" | sed "1s/\"circle-area [0-9.]*\"/\"circle-area 0.0.1\"/" | gzip -9n >"$page.new" && mv "$page.new" "$page" &&
    pack old-page
  }
  check() { .ci/run autopkgtest-this "$ROW"/old-page/*.deb "$PACKAGE_TREE" --test-name=dialogue; }
  input_case --unsandboxed fault
  assert_failure 1
  assert_output --partial 'FAILED: the manual page does not name version '
}

# The dialogue test itself, run on a program that is right but for its
# exit status, or but for the line feed at the end of its output.
@test "dialogue-exit-status" {
  fault() {
    mkdir "$ROW/bin" && ln -s "$SRC/build/circle-area" "$ROW/bin/circle-area.real" &&
    printf "#!/bin/sh\ncircle-area.real || :\n" >"$ROW/bin/circle-area" && chmod +x "$ROW/bin/circle-area"
  }
  check() { PATH=$ROW/bin:$PATH CIRCLE_AREA_NOT_INSTALLED=1 debian/tests/dialogue; }
  input_case fault
  assert_failure 1
  assert_output --partial "FAILED: '2' (bytes, devfull) gives exit 0 with"
}

@test "dialogue-last-line-feed" {
  fault() {
    # The wrapper's heredoc stands alone: bash cannot export a function
    # whose heredoc is followed by && on its line.
    mkdir "$ROW/bin" && ln -s "$SRC/build/circle-area" "$ROW/bin/circle-area.real" || return
    cat >"$ROW/bin/circle-area" <<"END"
#!/bin/sh
[ -f /dev/stdout ] || exec circle-area.real
out=$(mktemp)
status=0
circle-area.real >"$out" || status=$?
head -c -1 "$out"
rm -f "$out"
exit "$status"
END
    chmod +x "$ROW/bin/circle-area"
  }
  check() { PATH=$ROW/bin:$PATH CIRCLE_AREA_NOT_INSTALLED=1 debian/tests/dialogue; }
  input_case fault
  assert_failure 1
  assert_output --partial "FAILED: '2' (bytes, pipe) gives exit 0 with"
}

# The program of the package with the C++ runtime linked in: the suite,
# run on the installed program by upstream-tests, reads what it loads.
# Outside the sandbox: it makes chroots of its own.
@test "package-link-cxx-runtime-static" {
  fault() {
    c++ -std=c++17 -O2 -fPIE -pie -Wl,-z,relro,-z,now -static-libstdc++ -static-libgcc main.cpp -o "$ROW/circle-area" &&
    unpack cxx && cp "$ROW/circle-area" "$ROW/cxx.root/usr/bin/circle-area" && pack cxx
  }
  check() { .ci/run autopkgtest-this "$ROW"/cxx/*.deb "$PACKAGE_TREE"; }
  input_case --unsandboxed fault
  assert_failure 1
  assert_output --partial 'does not load libstdc++'
  assert_output --partial 'upstream-tests       FAIL non-zero exit status 1'
}

# A build log whose link lines lost -z now: blhc checks it only with --all.
@test "blhc-bindnow-missing" {
  fault() { sed "s/-Wl,-z,now//g; s/-z now//g" "$PACKAGE_LOG" >"$ROW/package.log"; }
  check() { .ci/run blhc "$ROW/package.log"; }
  input_case fault
  assert_failure 1
  assert_output --partial 'LDFLAGS missing (-Wl,-z,now)'
}

# A program that prints the right dialogue, but is a shell script that runs
# the real one: only the black-box suite, which reads the binary's ELF
# header, sees it.
# Outside the sandbox: it makes chroots of its own.
@test "autopkgtest-upstream-tests" {
  # shellcheck disable=SC2016 # the wrapper's own "$@"
  fault() { wrap wrapped 'exec /usr/bin/circle-area.real "$@"'; }
  check() { .ci/run autopkgtest-this "$ROW"/wrapped/*.deb "$PACKAGE_TREE"; }
  input_case --unsandboxed fault
  assert_failure 1
  assert_output --partial 'dialogue             PASS'
  assert_output --partial 'upstream-tests       FAIL non-zero exit status 1'
}
