# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
"""Which Debian package holds a file or runs a program, and of which source.

cmake/third-party.py imports it for what the program's link took. The
scripts that record what the build ran run it as a program:

  python3 debian_packages.py owner <file>...      the package that owns each file
  python3 debian_packages.py runner <program>...  the package whose file runs for each program
  python3 debian_packages.py source <package>...  "<source> <version>" of the code in each package

each answer on a line of its own. A question dpkg cannot answer stops it,
saying why, with status 1.

DPKG_QUERY, if set, is run in place of dpkg-query (the tests give a
stand-in). dpkg-query and dpkg-divert take DPKG_ADMINDIR, as dpkg does.
Everything they are asked is read in the C locale, whose words this knows.
"""

import functools
import os
import re
import shutil
import subprocess
import sys


class Failure(Exception):
    """A question that dpkg cannot answer, or a fact that is not as it must be."""


def _environment():
    environment = dict(os.environ, LC_ALL="C")
    environment.pop("LANGUAGE", None)
    return environment


def _run(command):
    """What the command prints, or None where it fails or cannot run."""
    try:
        done = subprocess.run(command, capture_output=True, text=True, env=_environment(), check=False)
    except OSError:
        return None
    return done.stdout if done.returncode == 0 else None


def dpkg_query(*arguments):
    """What dpkg-query prints for the arguments, or None where it fails."""
    return _run([os.environ.get("DPKG_QUERY", "dpkg-query"), *arguments])


def have_dpkg_query():
    """Whether dpkg-query, or its stand-in, is here."""
    return shutil.which(os.environ.get("DPKG_QUERY", "dpkg-query")) is not None


def _merged_usr_twin(path):
    """The same path as dpkg may have recorded it on a machine whose /usr is merged."""
    if path.startswith("/usr/"):
        return path[len("/usr"):]
    if re.match(r"/(bin|sbin|lib|lib32|lib64|libx32)/", path):
        return "/usr" + path
    return None


def owner(file):
    """The package that owns the file: by its name with . and .. taken out,
    then as its symbolic links lead, each also in the other spelling of a
    merged /usr."""
    spellings = [os.path.normpath(os.path.abspath(file)), os.path.realpath(file)]
    spellings += [twin for twin in map(_merged_usr_twin, spellings) if twin]
    for spelling in spellings:
        # dpkg-query takes these characters for a pattern, unless escaped.
        pattern = re.sub(r"([][*?\\])", r"\\\1", spelling)
        answer = dpkg_query("--search", "--", pattern) or ""
        lines = [line for line in answer.splitlines()
                 if not line.startswith(("diversion by ", "local diversion"))]
        if lines and lines[0].endswith(": " + spelling):
            return lines[0][:-len(": " + spelling)].split(", ")[0]
    raise Failure(f"{file} belongs to no Debian package (dpkg-query --search)")


def runner(program):
    """The package whose file runs when the program is run: that of the
    file its path leads to, every link followed, an alternative's too.
    Where a package diverted that path, the diverting package, whose file
    stands there now (binutils-multiarch's strip), not the one whose file
    it moved away, which does not run."""
    if not os.path.exists(program):
        raise Failure(f"{program} is not there")
    file = os.path.realpath(program)
    for spelling in filter(None, [file, _merged_usr_twin(file)]):
        diverter = (_run(["dpkg-divert", "--listpackage", spelling]) or "").strip()
        if diverter and diverter != "LOCAL":
            return diverter
    return owner(file)


def _built_using(package, field):
    """The Built-Using field's entries, (source, version) each, as Debian's
    own library reads a relation field."""
    from debian.deb822 import PkgRelation  # python3-debian, where dpkg is

    entries = []
    for alternatives in PkgRelation.parse_relations(field):
        relation = alternatives[0] if len(alternatives) == 1 else {}
        if (relation.get("version") or ("", ""))[0] != "=":
            raise Failure(f"{package}: cannot read '{field}', its Built-Using")
        entries.append((relation["name"], relation["version"][1]))
    return entries


@functools.lru_cache(maxsize=None)
def _sources(package):
    """dpkg's record of the package's source: its own source package and
    version, the package's version, and its Built-Using."""
    # dpkg-query reads the escapes \t and \n of the format itself.
    answer = dpkg_query("--show",
                        r"--showformat=${source:Package}\t${source:Version}\t${Version}\t${Built-Using}\n",
                        "--", package)
    if not answer:
        raise Failure(f"dpkg-query does not know the package {package}")
    return tuple((answer.rstrip("\n").split("\t") + [""] * 4)[:4])


def dpkg_source_of(package):
    """(source, version) of the package's own source package, as dpkg records it."""
    return _sources(package)[:2]


def source_of(package):
    """(source, version) of the code in the package. A package that repacks
    another's build, as a cross toolchain's do, names the source of that
    code in its Built-Using: the one source there, or of several, the one
    whose version its own carries, with cross<n> after it
    (libc6.1-dev-alpha-cross 2.36-8cross1 repacks glibc 2.36-8)."""
    source, version, own, built_using = _sources(package)
    if not built_using:
        return source, version
    entries = _built_using(package, built_using)
    if len(entries) == 1:
        return entries[0]
    for entry in entries:
        if re.fullmatch(re.escape(entry[1]) + r"cross[0-9]+", own):
            return entry
    raise Failure(f"{package} (version {own}) builds on several sources ({built_using}), and its "
                  "version carries none of theirs")


def version_and_architecture(package):
    """(version, architecture) of an installed package."""
    answer = dpkg_query("--show", r"--showformat=${Version}\t${Architecture}\n", "--", package)
    if not answer:
        raise Failure(f"dpkg-query does not know the package {package}")
    version, architecture = (answer.rstrip("\n").split("\t") + [""])[:2]
    return version, architecture


def shlibs(package):
    """The lines of the package's shlibs control file, or [] where it has none."""
    return (dpkg_query("--control-show", package, "shlibs") or "").splitlines()


def main(arguments):
    questions = {"owner": owner, "runner": runner, "source": lambda p: " ".join(source_of(p))}
    if len(arguments) < 2 or arguments[0] not in questions:
        print("usage: debian_packages.py owner <file>... | runner <program>... | source <package>...",
              file=sys.stderr)
        return 2
    try:
        for argument in arguments[1:]:
            print(questions[arguments[0]](argument))
    except Failure as failure:
        print(f"debian_packages.py: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
