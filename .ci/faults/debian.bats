#!/usr/bin/env bats
# The Debian package, checked by Debian's tools and by the package build's
# own checks, and in bare roots.

# check and fault are called by name, in the bash of the case (case.bash).
# shellcheck disable=SC2317
load case

@test "lintian-pedantic-source-tag" {
  check() {
    quietly dpkg-buildpackage -S -us -uc -d &&
    guard lintian "$ROW"/circle-area_*_source.changes
  }
  edit_case lintian-pedantic-source-tag
  assert_failure 2
  assert_output --partial 'P: circle-area source: trailing-whitespace [debian/control:2]'
}

# Outside the sandbox: it makes chroots of its own.
@test "reprotest-build-date" {
  check() { DEB_BUILD_OPTIONS=nocheck guard reprotest; }
  edit_case --unsandboxed reprotest-build-date
  assert_failure 1
  assert_output --partial '│ -.TH CIRCLE\-AREA 1 '
}

# A package that records the folder it was built in.
# Outside the sandbox: it makes chroots of its own.
@test "reprotest-build-path" {
  check() { DEB_BUILD_OPTIONS=nocheck guard reprotest; }
  edit_case --unsandboxed reprotest-build-path
  assert_failure 1
  assert_output --partial '│ -/tmp/reprotest.'
}

# Outside the sandbox: it makes chroots of its own.
@test "piuparts-file-left-behind" {
  fault() {
    unpack leaves-a-file && printf "#!/bin/sh\nset -e\ntouch /etc/circle-area.stray\n" >"$ROW/leaves-a-file.root/DEBIAN/postinst" &&
    chmod 0755 "$ROW/leaves-a-file.root/DEBIAN/postinst" && pack leaves-a-file
  }
  check() { guard piuparts "$ROW"/leaves-a-file/*.deb; }
  input_case --unsandboxed fault
  assert_failure 1
  assert_output --partial 'ERROR: FAIL: Package purging left files on system:'
}

# Outside the sandbox: it makes chroots of its own.
@test "autopkgtest-misspelt-banner" {
  fault() { unpack misspelt && sed -i "s/Tavrindel/Tavrindal/" "$ROW/misspelt.root/usr/bin/circle-area" && pack misspelt; }
  check() { guard autopkgtest "$ROW"/misspelt/*.deb "$PACKAGE_TREE"; }
  input_case --unsandboxed fault
  assert_failure 4
  assert_output --partial 'dialogue             FAIL non-zero exit status 1'
}

# The right dialogue on stdout and the right exit status, and noise on stderr.
# Outside the sandbox: it makes chroots of its own.
@test "autopkgtest-stderr-noise" {
  # shellcheck disable=SC2016 # the wrapper's own $status
  fault() { wrap noisy 'status=0; /usr/bin/circle-area.real || status=$?; echo noise >&2; exit $status'; }
  check() { guard autopkgtest "$ROW"/noisy/*.deb "$PACKAGE_TREE"; }
  input_case --unsandboxed fault
  assert_failure 4
  assert_output --partial 'dialogue             FAIL non-zero exit status 1'
}

# Its output in a file that holds a line before it: the testbed, which
# opens /dev/stdout again, must not truncate the file.
# Outside the sandbox: it makes chroots of its own.
@test "autopkgtest-log-kept" {
  check() {
    { echo "the first line"; guard autopkgtest "$DEB" "$PACKAGE_TREE"; } >"$ROW/run.log" 2>&1 &&
    [ "$(sed -n 1p "$ROW/run.log")" = "the first line" ] && echo "the first line, still there"
  }
  input_case --unsandboxed :
  assert_success
  assert_output --partial 'the first line, still there'
}

# A manual page that names another version than the package's.
# Outside the sandbox: it makes chroots of its own.
@test "autopkgtest-man-page-version" {
  fault() {
    unpack old-page && page=$ROW/old-page.root/usr/share/man/man1/circle-area.1.gz &&
    zcat "$page" | sed "1s/\"circle-area [0-9.]*\"/\"circle-area 0.0.1\"/" | gzip -9n >"$page.new" && mv "$page.new" "$page" &&
    pack old-page
  }
  check() { guard autopkgtest "$ROW"/old-page/*.deb "$PACKAGE_TREE"; }
  input_case --unsandboxed fault
  assert_failure 4
  assert_output --partial 'FAILED: the manual page does not name version '
}

# The dialogue test itself, run on a program that is right but for its
# exit status, or but for the line feed at the end of its output.
@test "dialogue-exit-status" {
  fault() {
    mkdir "$ROW/bin" && ln -s "$SRC/build/circle-area" "$ROW/bin/circle-area.real" &&
    printf "#!/bin/sh\ncircle-area.real || :\n" >"$ROW/bin/circle-area" && chmod +x "$ROW/bin/circle-area"
  }
  check() { guard dialogue "$ROW/bin"; }
  input_case fault
  assert_failure 1
  assert_output --partial "FAILED: '2' (>/dev/full) gives exit 0 with"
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
  check() { guard dialogue "$ROW/bin"; }
  input_case fault
  assert_failure 1
  assert_output --partial "FAILED: '2' gives exit 0 with"
}

# What Debian's pipeline checks of a package build: blhc on its log, how
# the shipped program is linked (upstream-tests), and that the source
# package holds every tracked file.
@test "package-no-stack-protector" {
  check() {
    DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b -Pnocheck >"$ROW/build.log" 2>&1 &&
    guard blhc "$ROW/build.log"
  }
  edit_case package-no-stack-protector
  assert_failure 8
  assert_output --partial 'CXXFLAGS missing (-fstack-protector-strong)'
}

# The program of the package with the C++ runtime linked in: the suite,
# run on the installed program by upstream-tests, reads what it loads.
# Outside the sandbox: it makes chroots of its own.
@test "package-link-cxx-runtime-static" {
  fault() {
    c++ -std=c++17 -O2 -fPIE -pie -Wl,-z,relro,-z,now -static-libstdc++ -static-libgcc main.cpp -o "$ROW/circle-area" &&
    unpack cxx && cp "$ROW/circle-area" "$ROW/cxx.root/usr/bin/circle-area" && pack cxx
  }
  check() { guard autopkgtest "$ROW"/cxx/*.deb "$PACKAGE_TREE"; }
  input_case --unsandboxed fault
  assert_failure 4
  assert_output --partial 'does not load libstdc++'
  assert_output --partial 'upstream-tests       FAIL non-zero exit status 1'
}

# A build log whose link lines lost -z now: blhc checks it only with --all.
@test "blhc-bindnow-missing" {
  fault() { sed "s/-Wl,-z,now//g; s/-z now//g" "$PACKAGE_LOG" >"$ROW/package.log"; }
  check() { guard blhc "$ROW/package.log"; }
  input_case fault
  assert_failure 8
  assert_output --partial 'LDFLAGS missing (-Wl,-z,now)'
}

# The package's program linked statically: upstream-tests sees it.
# Outside the sandbox: it makes chroots of its own.
@test "package-static" {
  check() {
    DEB_BUILD_OPTIONS=nocheck quietly dpkg-buildpackage -us -uc -b -Pnocheck &&
    guard autopkgtest "$ROW"/circle-area_*.deb .
  }
  edit_case --unsandboxed package-static
  assert_failure 4
  assert_output --partial 'upstream-tests       FAIL non-zero exit status 1'
}

# A pattern in tar-ignore drops a file of that prefix at any depth.
@test "source-package-any-depth" {
  check() {
    quietly dpkg-buildpackage -S -us -uc -d &&
    guard source-package "$ROW"/circle-area_*.tar.xz .
  }
  edit_case source-package-any-depth
  assert_failure 1
  assert_output --partial 'source-package: FAILED: '
}

# Each suite's lintian judges its own build: sid's knows what bookworm's
# does not (Policy 4.7.3 wants no Priority in the source).
# Outside the sandbox: sbuild makes roots of its own.
@test "suites-sid-priority" {
  check() { quietly dpkg-buildpackage -S -us -uc -d && guard sbuild "$ROW"/circle-area_*.dsc "$ROW/sid" sid; }
  edit_case --unsandboxed suites-sid-priority
  assert_failure 1
  assert_output --partial 'P: circle-area source: redundant-priority-optional-field [debian/control:3]'
}

# Only the dialogue under qemu runs a cross-built program: a wrong banner,
# built for s390x without the tests, and tested in a testbed of its own.
# Outside the sandbox: sbuild and autopkgtest make roots of their own.
@test "suites-cross-banner" {
  check() {
    quietly dpkg-buildpackage -S -us -uc -d && quietly guard sbuild "$ROW"/circle-area_*.dsc "$ROW/s390x" bookworm s390x &&
      RELEASE=bookworm guard autopkgtest "$ROW"/s390x/circle-area_*_s390x.deb .
  }
  edit_case --unsandboxed suites-cross-banner
  assert_failure 4
  assert_output --partial 'dialogue             FAIL non-zero exit status 1'
}

# An upgrade from the last release that fails (its preinst refuses
# "upgrade"), where a fresh install works.
# Outside the sandbox: piuparts makes chroots of its own.
@test "piuparts-upgrade-fails" {
  # shellcheck disable=SC2016 # the maintainer script's own $1
  fault() {
    unpack old && sed -i "s/^Version: .*/Version: 1.0.0/" "$ROW/old.root/DEBIAN/control" && pack old &&
      unpack no-upgrade && printf '#!/bin/sh\nset -e\n[ "$1" != upgrade ]\n' >"$ROW/no-upgrade.root/DEBIAN/preinst" &&
      chmod 0755 "$ROW/no-upgrade.root/DEBIAN/preinst" && pack no-upgrade
  }
  check() { guard piuparts "$ROW"/no-upgrade/*.deb "$ROW"/old/*.deb; }
  input_case --unsandboxed fault
  assert_failure 1
  assert_output --partial 'new circle-area package pre-installation script subprocess returned error exit status 1'
}

# A tag in CI's own package, the binary one, fails CI: the machine's lintian
# checks the .changes of dpkg-buildpackage's build.
@test "lintian-binary-tag" {
  check() {
    DEB_BUILD_OPTIONS=nocheck quietly dpkg-buildpackage -b -us -uc &&
      guard lintian "$ROW"/circle-area_*_"$(dpkg --print-architecture)".changes
  }
  edit_case lintian-binary-tag
  assert_failure 2
  assert_output --partial 'spelling-error-in-description'
}

# A program that prints the right dialogue, but is a shell script that runs
# the real one: only the black-box suite, which reads the binary's ELF
# header, sees it.
# Outside the sandbox: it makes chroots of its own.
@test "autopkgtest-upstream-tests" {
  # shellcheck disable=SC2016 # the wrapper's own "$@"
  fault() { wrap wrapped 'exec /usr/bin/circle-area.real "$@"'; }
  check() { guard autopkgtest "$ROW"/wrapped/*.deb "$PACKAGE_TREE"; }
  input_case --unsandboxed fault
  assert_failure 4
  assert_output --partial 'dialogue             PASS'
  assert_output --partial 'upstream-tests       FAIL non-zero exit status 1'
}

# A machine where s390x programs do not run (arch-test says so).
@test "binfmt-s390x-missing" {
  # shellcheck disable=SC2016 # the stand-in's own $1
  fault() {
    mkdir "$ROW/bin" &&
      printf '#!/bin/sh\n[ "$1" != s390x ] || { echo "s390x: not supported on this machine/kernel"; exit 2; }\n' >"$ROW/bin/arch-test" &&
      chmod 0755 "$ROW/bin/arch-test"
  }
  check() { PATH="$ROW/bin:$PATH" guard binfmt; }
  input_case fault
  assert_failure 1
  assert_output --partial 'binfmt: FAILED: this machine does not run s390x: '
}

# A probe that asks the toolchain for -static rather than -static-pie:
# armhf's C library links the one and not the other, so only the source
# build with armhf's cross compiler, in sbuild's root, shows it.
# Outside the sandbox: sbuild makes roots of its own.
@test "suites-armhf-static-probe" {
  check() { quietly dpkg-buildpackage -S -us -uc -d && guard sbuild "$ROW"/circle-area_*.dsc "$ROW/armhf" trixie armhf; }
  edit_case --unsandboxed suites-armhf-static-probe
  assert_failure 1
  assert_output --partial 'after-build: FAILED: the source build for armhf does not build'
}
