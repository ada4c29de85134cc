# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
"""What the program's link took, read from the map that GNU ld wrote
(-Map), which names every object file it took and every member it took
from an archive; and what a program linked against the shared glibc
needs at run time.

The build's own objects (named relative to the build folder, or below
it) are not another's code, and a shared library is not held: the
program only names it.
"""

import collections
import os
import re
import subprocess
import tempfile

import debian_packages
from debian_packages import Failure

# A line of the record: the source package the file's code was built
# from and its version; the Debian package that owns the file, its
# version and architecture; that package's own source package and
# version, as dpkg records it (a cross toolchain's package repacks the
# code of another source); and the file, <archive>(<member>) for a member
# of an archive, with . and .. taken out of its path.
Held = collections.namedtuple(
    "Held", "source source_version package package_version architecture dpkg_source "
            "dpkg_source_version file")

_MEMBERS_HEADING = "Archive member included to satisfy reference by file (symbol)"
_MEMORY_MAP_HEADING = "Linker script and memory map"
_SHARED_LIBRARY = re.compile(r"\.so(\.[0-9]+)*$")
_MEMBER = re.compile(r"^(.*)\(([^()]*)\)$")


def _run(command, what, folder=None):
    """What the command prints; where it fails, a Failure that says what failed."""
    done = subprocess.run(command, capture_output=True, text=True, check=False, cwd=folder,
                          env=dict(os.environ, LC_ALL="C"))
    if done.returncode != 0:
        raise Failure(f"{what}: {done.stderr.strip() or 'status ' + str(done.returncode)}")
    return done.stdout


def _output(command):
    """What the command prints, whatever its status."""
    return subprocess.run(command, capture_output=True, text=True, check=False,
                          env=dict(os.environ, LC_ALL="C")).stdout


def _map_lines(map_path):
    try:
        with open(map_path, encoding="utf-8", errors="surrogateescape") as lines:
            text = lines.read().splitlines()
    except OSError:
        raise Failure(f"cannot read the link map {map_path}") from None
    if _MEMORY_MAP_HEADING not in text:
        raise Failure(f"{map_path} is not a map that GNU ld wrote: it has no '{_MEMORY_MAP_HEADING}'")
    return text


def held(map_path, build):
    """Each file the link took that is not the build's own, in the map's
    order: (file, symbol), where a member of an archive is
    <archive>(<member>) with the symbol the link took it for, and an object
    taken whole has no symbol (None)."""
    def own(path):
        return not path.startswith("/") or path.startswith(build + "/")

    files = []

    def take_member(member, why):
        symbol = re.search(r"\(([^()]*)\)[ \t]*$", why)
        if not own(member):
            files.append((member, symbol.group(1) if symbol else ""))

    within = seen = False
    pending = None
    for line in _map_lines(map_path):
        if line == _MEMBERS_HEADING:
            within = True
        elif within and line == "":
            within = not seen
        elif within and not line[:1].isspace():
            # "<archive>(<member>)", then the object that needed it and the
            # symbol, on the same line where both are short.
            seen = True
            split = re.search(r"\)[ \t]", line)
            if split:
                take_member(line[:split.start() + 1], line[split.start() + 1:])
            else:
                pending = line
        elif within and pending is not None:
            take_member(pending, line)
            pending = None
        elif line.startswith("LOAD "):
            # Each input file; only an object is taken whole.
            path = line[len("LOAD "):]
            if not (path == "linker stubs" or path.endswith(".a") or _SHARED_LIBRARY.search(path)
                    or own(path)):
                files.append((path, None))
    return files


def _nth_of_its_name(archive, member, symbol, objdump):
    """Which member of that name in the archive defines the symbol, counted
    from 1 as objdump lists them, in the archive's order."""
    # objdump's status tells nothing here: it fails for a member it cannot
    # read, and still lists the others.
    listing = _output([objdump, "--syms", archive])
    count, within = 0, False
    for line in listing.splitlines():
        header = re.match(r"^(\S.*):\s+file format ", line)
        if header:
            within = header.group(1) == member
            count += within
        elif within and line.split() and line.split()[-1] == symbol and "*UND*" not in line:
            return count
    raise Failure(f"{objdump} finds no member {member} of {archive} that defines {symbol}")


def record(map_path, build, objdump):
    """The record of what the link took (Held), sorted."""
    entries = held(map_path, build)
    if not entries:
        raise Failure(f"{map_path} names no file that the link took")
    # A member named twice was taken twice: two members of one name.
    times = collections.Counter(file for file, _ in entries)
    owners = {}
    rows = []
    for entry, symbol in entries:
        member = _MEMBER.match(entry)
        file, name = (member.group(1), member.group(2)) if member else (entry, None)
        if file not in owners:
            owners[file] = debian_packages.owner(file)
        package = owners[file]
        if name is not None and times[entry] > 1:
            nth = _nth_of_its_name(file, name, symbol, objdump)
            if nth != 1:
                name += f"#{nth}"
        path = os.path.normpath(os.path.abspath(file)) + (f"({name})" if name is not None else "")
        rows.append(Held(*debian_packages.source_of(package), package,
                         *debian_packages.version_and_architecture(package),
                         *debian_packages.dpkg_source_of(package), path))
    return sorted(rows)


def read_record(path):
    """A record as written() wrote it."""
    with open(path, encoding="utf-8") as lines:
        return [Held(*line.rstrip("\n").split("\t")) for line in lines if line.strip()]


def written(rows):
    """The record's text: a line a file, its fields parted by tabs."""
    return "".join("\t".join(row) + "\n" for row in rows)


def loaded_libraries(map_path):
    """Each shared library the link loaded, as the map names it."""
    return [line[len("LOAD "):] for line in _map_lines(map_path)
            if line.startswith("LOAD ") and _SHARED_LIBRARY.search(line)]


Needs = collections.namedtuple("Needs", "package version library_package")


def shared_needs(map_path, program, readelf):
    """What a program linked against the shared glibc needs, read as
    dpkg-shlibdeps reads it. Each shared library the program needs is the
    one of that soname that the link loaded (the map). The shlibs file of
    the package that holds it names the package that a system has it in
    (a cross toolchain's libc6.1-alpha-cross names libc6.1). That package
    is the C library's, needed at the newest GLIBC_ version among the
    program's symbols. A program that needs a library of another package
    stops it, as the .deb depends on nothing else."""
    dynamic = _run([readelf, "--dynamic", "--wide", program], f"{readelf} cannot read {program}")
    needed = re.findall(r"\(NEEDED\).*Shared library: \[(.*)\]$", dynamic, re.MULTILINE)
    if not needed:
        raise Failure(f"{readelf} names no shared library that {program} needs")
    path_of = {}
    for path in loaded_libraries(map_path):
        # A linker script (libc.so) has no soname; readelf cannot read it.
        soname = re.search(r"\(SONAME\).*Library soname: \[(.*)\]$",
                           _output([readelf, "--dynamic", "--wide", path]), re.MULTILINE)
        if soname:
            # The file itself, which its package holds, not a link to it,
            # which may be of the development package.
            path_of[soname.group(1)] = os.path.realpath(path)
    depends = here = None
    for soname in needed:
        if soname not in path_of:
            raise Failure(f"{program} needs {soname}, which the link's map names no library of")
        package = debian_packages.owner(path_of[soname])
        parts = re.fullmatch(r"(.+)\.so\.([0-9.]+)", soname)
        if not parts:
            raise Failure(f"{soname} is no soname of the form <name>.so.<version>")
        named = [line.split()[2] for line in debian_packages.shlibs(package)
                 if line.split()[:2] == [parts.group(1), parts.group(2)] and len(line.split()) > 2]
        if not named:
            raise Failure(f"the shlibs of {package} name no package for {soname}")
        name = named[0].split(":")[0]
        if depends not in (None, name):
            raise Failure(f"{program} needs libraries of two packages, {depends} and {name} "
                          f"({soname}); its .deb depends on the C library's alone")
        depends, here = name, package
    versions = _run([readelf, "--version-info", "--wide", program], f"{readelf} cannot read {program}")
    glibc = sorted({tuple(map(int, v.split("."))) for v in re.findall(r"Name: GLIBC_([0-9][0-9.]*[0-9])", versions)})
    if not glibc:
        raise Failure(f"{readelf} names no GLIBC_ version that {program} needs")
    return Needs(depends, ".".join(map(str, glibc[-1])), here)


def source_path(file, objdump):
    """The source file that an object, or a member of an archive, was
    compiled from, as its debug information names it (mingw-w64's do:
    ./mingw-w64-crt/gdtoa/gdtoa.c), without the ./ before it. For an object
    that names none: "" for a stub of a DLL's import library, which dlltool
    made from the DLL's list of functions and which holds its import tables
    alone (.idata); "?" for any other (musl's libc.a members name none)."""
    member = re.match(r"^(.*)\(([^()#]*)(?:#([0-9]+))?\)$", file)
    with tempfile.TemporaryDirectory() as scratch:
        object_file = file
        if member:
            archive, name, nth = member.group(1), member.group(2), member.group(3) or "1"
            _run(["ar", "xN", nth, archive, name], f"ar cannot take {name} out of {archive}",
                 folder=scratch)
            object_file = os.path.join(scratch, name)
        dwarf = _output([objdump, "--dwarf=info", object_file])
        name = re.search(r"DW_AT_name\s*:\s*(?:\([^)]*\):)?\s*(.*)$", dwarf, re.MULTILINE)
        if name:
            return re.sub(r"^\./", "", name.group(1).rstrip())
        return "" if " .idata$" in _output([objdump, "--section-headers", object_file]) else "?"
