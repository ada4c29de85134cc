# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
"""What of others' code the program holds, read from its own link, and
what follows from it: the notices, the .deb's fields, Debian's copyright
file and the bill of materials. The build runs it after each link of the
program (src/CMakeLists.txt), and the package step for the bill
(cmake/make-packages.cmake), with Debian's python3:

  third-party.py record <map> <build folder> <objdump>
      the record of the files the link took that are not the build's own
      (third_party/link.py says what each line holds), sorted
  third-party.py depends <map> <program> <readelf>
      the .deb's Depends of a program linked against the shared glibc
  third-party.py notices <map> <build folder> <sources> <licences> <LICENSE> <folder> <objdump>
                         [<program> <readelf>]
      writes into <folder> the record (third-party.record), the notices of
      the sources it names (THIRD-PARTY-NOTICES.txt), the .deb's fields
      that follow from it (debian-fields) and its copyright file
      (copyright); with <program>, which links the shared glibc, the .deb's
      Depends on the C library's package too, and what the program needs
      at run time (third-party.needs: the package, the version, and the
      source and version of the library it was linked with), which is
      empty for a static program
  third-party.py stanzas <copyright file> <sources file>
      the parts of a machine-readable copyright file that cover the code
      of the source files named, a line each (third_party/notices.py)
  third-party.py bom --record <record> --needs <needs> ... --output <bill>
      the program's bill of materials (third_party/bill.py; --help names
      every option)

<sources> and <licences> are the tables cmake/third-party-sources.txt and
cmake/third-party-licences.txt. A file that no package owns, a package
with no copyright file, a file that no row of the sources table takes, or
a licence that the licences table does not know stops it, naming the
file, its package and its source, and nothing is written. Where Debian's
dpkg-query is missing, the notices name the files the program holds, and
the record and the fields are empty; that needs python3 alone, not
python3-debian. Which package holds a file, and of which source:
cmake/debian_packages.py.
"""

import argparse
import os
import sys

sys.path.insert(1, os.path.join(os.path.dirname(os.path.abspath(__file__)), "third_party"))

import bill  # noqa: E402 (the modules of third_party/, found by the path above)
import debian_packages  # noqa: E402
import link  # noqa: E402
import notices  # noqa: E402
import tables  # noqa: E402
from debian_packages import Failure  # noqa: E402

OUTPUTS = ("third-party.record", "third-party.needs", "THIRD-PARTY-NOTICES.txt", "debian-fields",
           "copyright")
WITHOUT_DPKG = (
    "The program is linked, in part or whole, statically: besides its own code it holds code of "
    "others, from the files below, as its link took them. This build ran where Debian's package "
    "records (dpkg-query) are missing, so it cannot name the package each file came from, nor give "
    "its licence: see the copyright notices of the C library and the compiler that built it.")


def _write(folder, texts):
    """Each output into the folder, a file's text each, all or none."""
    os.makedirs(folder, exist_ok=True)
    for name, text in texts.items():
        with open(os.path.join(folder, name + ".new"), "w", encoding="utf-8") as file:
            file.write(text)
    for name in texts:
        os.replace(os.path.join(folder, name + ".new"), os.path.join(folder, name))


def _without_dpkg(arguments):
    """Where Debian's package records are missing: the notices name the
    files the program holds, as the map gives them, and say what they
    cannot; the record and the fields are empty, and no package can be
    made of them."""
    files = [file for file, _ in link.held(arguments.map, arguments.build)]
    text = ("sentence-report: the code of others that its program holds\n\n"
            + notices.wrapped(WITHOUT_DPKG) + "\n\n" + "".join(f"    {file}\n" for file in files))
    comment = ("The program holds code of others besides its own, as its link took it. This build "
               "ran where Debian's package records are missing: THIRD-PARTY-NOTICES.txt.gz, beside "
               "this file, names the files it holds, but not their sources or licences.")
    return {"third-party.record": "", "third-party.needs": "", "THIRD-PARTY-NOTICES.txt": text,
            "debian-fields": "",
            "copyright": notices.copyright_file(arguments.licence_file, "sentence-report", comment)}


def _notices(arguments):
    record = link.record(arguments.map, arguments.build, arguments.objdump)
    rows = tables.read_sources(arguments.sources)
    licences = tables.read_licences(arguments.licences)
    classified = tables.classify(record, rows, arguments.sources, licences, arguments.licences)
    for package in sorted({held.package for held in record}):
        path = f"/usr/share/doc/{package.split(':')[0]}/copyright"
        if not os.path.isfile(path):
            source = next(held.source for held in record if held.package == package)
            raise Failure(f"the package {package}, of {source}, has no copyright file ({path})")
    needs, depends = "", ""
    if arguments.program:
        needed = link.shared_needs(arguments.map, arguments.program, arguments.readelf)
        depends = f"{needed.package} (>= {needed.version})"
        source, version = debian_packages.source_of(needed.library_package)
        needs = f"{needed.package}\t{needed.version}\t{source}\t{version}\n"
    return {"third-party.record": link.written(record), "third-party.needs": needs,
            "THIRD-PARTY-NOTICES.txt": notices.notices_text(classified, arguments.objdump),
            "debian-fields": notices.debian_fields(classified, depends),
            "copyright": notices.copyright_file(arguments.licence_file, "sentence-report",
                                                notices.copyright_comment(classified))}


def notices_command(arguments):
    if arguments.program and not arguments.readelf:
        raise Failure("notices takes a program with its readelf")
    for name in OUTPUTS:
        if os.path.exists(os.path.join(arguments.folder, name)):
            os.remove(os.path.join(arguments.folder, name))
    if not debian_packages.have_dpkg_query():
        texts = _without_dpkg(arguments)
    else:
        texts = _notices(arguments)
    _write(arguments.folder, texts)


def bom_command(arguments):
    record = link.read_record(arguments.record)
    with open(arguments.needs, encoding="utf-8") as lines:
        needs = [line.rstrip("\n").split("\t") for line in lines if line.strip()]
    with open(arguments.program, "rb") as program:
        data = bill.bill(arguments, record, needs, tables.read_sources(arguments.sources),
                         tables.read_licences(arguments.licences), program.read())
    _write(os.path.dirname(os.path.abspath(arguments.output)),
           {os.path.basename(arguments.output): bill.written(data)})


def stanzas_command(arguments):
    copyright = notices.read_dep5(arguments.copyright)
    if copyright is None:
        raise Failure(f"{arguments.copyright} is not in Debian's machine-readable format")
    with open(arguments.paths, encoding="utf-8") as lines:
        paths = [line.rstrip("\n") for line in lines]
    print(notices.stanzas(copyright, paths), end="")


def _parser():
    parser = argparse.ArgumentParser(prog="third-party.py", description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    command = commands.add_parser("record")
    command.add_argument("map")
    command.add_argument("build")
    command.add_argument("objdump")
    command.set_defaults(run=lambda a: print(link.written(link.record(a.map, a.build, a.objdump)), end=""))
    command = commands.add_parser("depends")
    command.add_argument("map")
    command.add_argument("program")
    command.add_argument("readelf")
    command.set_defaults(run=lambda a: print("{0} (>= {1})".format(
        *link.shared_needs(a.map, a.program, a.readelf))))
    command = commands.add_parser("notices")
    for name in ("map", "build", "sources", "licences", "licence_file", "folder", "objdump"):
        command.add_argument(name)
    command.add_argument("program", nargs="?")
    command.add_argument("readelf", nargs="?")
    command.set_defaults(run=notices_command)
    command = commands.add_parser("stanzas")
    command.add_argument("copyright")
    command.add_argument("paths")
    command.set_defaults(run=stanzas_command)
    command = commands.add_parser("bom", help="the bill of materials")
    for option, what in (("record", "the record that the notices wrote"),
                         ("needs", "what the program needs at run time (third-party.needs)"),
                         ("sources", "cmake/third-party-sources.txt"),
                         ("licences", "cmake/third-party-licences.txt"),
                         ("program", "the program as packaged, whose hashes the bill gives"),
                         ("file", "the program's file name, as packaged"),
                         ("version", "the release's version"),
                         ("architecture", "the Debian architecture of the program, or all for Windows"),
                         ("system", "linux or windows"),
                         ("release", "the Debian release that built it"),
                         ("maintainer", "the changelog's maintainer, as 'Name <address>'"),
                         ("epoch", "the bill's time, in seconds since 1970"),
                         ("output", "the bill to write")):
        command.add_argument(f"--{option}", required=True, help=what)
    command.add_argument("--released", choices=("yes", "no"), required=True,
                         help="whether the release has the program's architecture")
    command.set_defaults(run=bom_command)
    return parser


def main():
    arguments = _parser().parse_args()
    if getattr(arguments, "released", None):
        arguments.released = arguments.released == "yes"
    try:
        arguments.run(arguments)
    except Failure as failure:
        print(f"third-party.py: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
