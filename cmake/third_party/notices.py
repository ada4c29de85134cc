# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
"""What a classified record gives a reader: the notices of the code of
others that the program holds (THIRD-PARTY-NOTICES.txt), the .deb's
fields that follow from it, and Debian's copyright file of the package.
Debian's copyright files are read through python3-debian.
"""

import itertools
import os
import re
import textwrap

import tables
from debian_packages import Failure
from link import source_path

RULE = "=" * 80
INTRODUCTION = (
    "The program is linked, in part or whole, statically: besides its own code it holds code of "
    "others, as its link took it. Here is each part, its Debian source package and version, its "
    "licence (as SPDX names it), what of it the program holds, and whether its notice is owed; "
    "then the notices themselves.")
STUBS = (" The stubs of DLLs' import libraries, which dlltool made from the DLLs' lists of "
         "functions, name no source, and fall under its part for all files (Files: *).")


def wrapped(text, indent=""):
    """The text as lines of 78 characters at most, the later ones indented."""
    return textwrap.fill(text, width=78, subsequent_indent=indent, break_long_words=False,
                         break_on_hyphens=False)


def listed(items):
    """The items as a person lists them: a, b and c."""
    items = list(items)
    return items[0] if len(items) == 1 else ", ".join(items[:-1]) + " and " + items[-1]


def without_architecture(package):
    return package.split(":")[0]


def groups(classified):
    """The record's lines in groups of one source, version, notice and
    licence, in that order: ((source, version, notice, licence), lines)."""
    def key(line):
        return (line.held.source, line.held.source_version, "yes" if tables.notice_owed(line) else "no",
                line.licence)
    ordered = sorted(classified, key=key)
    return [(group, list(lines)) for group, lines in itertools.groupby(ordered, key)]


def held_in_words(lines):
    """The files of the lines, a (package, words) a package in the order
    met: each object by its name, each archive's members counted."""
    packages = {}
    for line in lines:
        objects, archives = packages.setdefault(line.held.package, ([], {}))
        name = os.path.basename(line.held.file)
        member = re.fullmatch(r"(.*)\([^()]*\)", name)
        if member:
            archives[member.group(1)] = archives.get(member.group(1), 0) + 1
        else:
            objects.append(name)
    return [(package, listed(objects + [f"{count} member{'' if count == 1 else 's'} of {archive}"
                                        for archive, count in archives.items()]))
            for package, (objects, archives) in packages.items()]


def read_dep5(path):
    """The copyright file, where it is in Debian's machine-readable format; None where not."""
    from debian.copyright import Copyright, NotMachineReadableError  # python3-debian

    try:
        with open(path, encoding="utf-8") as lines:
            return Copyright(lines, strict=False)
    except NotMachineReadableError:
        return None
    except (OSError, ValueError) as error:
        raise Failure(f"cannot read the copyright file {path}: {error}") from None


def stanzas(copyright, paths):
    """The parts of a machine-readable copyright file that cover the code of
    the source files named, as source_path gives them. For each, that is
    the last Files paragraph whose pattern it matches, as DEP-5 has it; for
    an import stub (""), the paragraph of Files: *. Where a file's source is
    not known ("?"), it is every Files paragraph but those of debian/*,
    which hold none of the code. Then come the License paragraphs that those
    name, each once, so that each licence's text is there once."""
    files = list(copyright.all_files_paragraphs())
    if "?" in paths:
        taken = [p for p in files if any(not pattern.startswith("debian/") for pattern in p.files)]
    else:
        catch_all = [p for p in files if "*" in p.files][-1:]
        taken = [copyright.find_files_paragraph(path) if path else (catch_all or [None])[0]
                 for path in paths]
    named = {name for paragraph in taken if paragraph
             for name in re.split(r" (?:and|or) |, *", paragraph.license.synopsis)}
    chosen = [paragraph for paragraph in copyright.all_paragraphs()
              if any(paragraph is p for p in taken)
              or ("Files" not in paragraph and "Format" not in paragraph
                  and paragraph.license.synopsis in named)]
    return "\n".join(paragraph.dump() for paragraph in chosen)


def _asks(licence, terms):
    """Which of its licence's terms ask that their notices go with the program."""
    asking = [term.id for term in terms if term.notice]
    silent = [term.id for term in terms if not term.notice]
    if not silent:
        return f"Their licence, {licence}, asks that its notice go with the program."
    return (f"Of their licence, {licence}, {listed(asking)} "
            f"{'asks that its notice' if len(asking) == 1 else 'ask that their notices'} go with the "
            f"program, and {listed(silent)} {'asks' if len(silent) == 1 else 'ask'} nothing.")


def _package_notices(source, version, package, lines, notice, objdump):
    """One package's part of a group's section: the files held, and the
    parts of its copyright file that its licence asks for."""
    copyright_path = f"/usr/share/doc/{without_architecture(package)}/copyright"
    dep5 = read_dep5(copyright_path) if notice else None
    words = dict(held_in_words(lines))[package]
    text = [wrapped(f"The program holds {words}, of Debian's package {without_architecture(package)}, "
                    f"built from its source package {source}, version {version}:")]
    paths = []
    for line in lines:
        path = source_path(line.held.file, objdump) if dep5 else "?"
        paths.append(path)
        name = os.path.basename(line.held.file)
        text.append(f"    {name}" if path == "?" else f"    {name}, a stub of a DLL's import library"
                    if path == "" else f"    {name}, compiled from {path}")
    text.append("")
    if not notice:
        return text
    asks = _asks(lines[0].licence, lines[0].terms)
    name = without_architecture(package)
    if dep5 is None:
        with open(copyright_path, encoding="utf-8") as whole:
            return text + [wrapped(f"{asks} Here is the copyright file of Debian's package {name}, whole:"),
                           "", whole.read().rstrip("\n")]
    if "?" in paths:
        words = (f"{asks} Not every one of these files names the source it was compiled from. So here "
                 f"is every part of the copyright file of Debian's package {name} that covers its code "
                 "(all but those of its debian/ folder), with the licences they name:")
    else:
        words = (f"{asks} Here are the parts of the copyright file of Debian's package {name} that "
                 "cover the sources they were compiled from, with the licences they name."
                 + (STUBS if "" in paths else ""))
    return text + [wrapped(words), "", stanzas(dep5, paths).rstrip("\n")]


def _section(group, lines, objdump):
    """The notices of one group of a source's files."""
    source, version, notice, licence = group
    text = [RULE, f"{source} {version}", RULE, ""]
    for package, _ in held_in_words(lines):
        mine = [line for line in lines if line.held.package == package]
        text += _package_notices(source, version, package, mine, notice == "yes", objdump)
    if notice == "no":
        terms = lines[0].terms
        text += [wrapped(f"Their licence is {licence}: {terms[0].why}")] if len(terms) == 1 else \
            [wrapped(f"Of their licence, {term.id} is {term.why}") for term in terms]
    return text


def notices_text(classified, objdump):
    """THIRD-PARTY-NOTICES.txt: a summary of each group of files, then each group's notices."""
    text = ["sentence-report: the code of others that its program holds", "", wrapped(INTRODUCTION), ""]
    for (source, version, notice, licence), lines in groups(classified):
        held = "; ".join(f"{words} of {without_architecture(package)}"
                         for package, words in held_in_words(lines))
        owed = "its notice is owed: below" if notice == "yes" else "no notice is owed (below)"
        text.append(wrapped(f"- {source} {version}, {licence}: {held}; {owed}.", indent="  "))
    for group, lines in groups(classified):
        text += [""] + _section(group, lines, objdump)
    return "\n".join(text) + "\n"


def asks_for_source(licence):
    """Whether a licence asks that the code's source be offered: a GNU
    licence with no exception."""
    return (re.search(r"(^|[ (])(A|L)?GPL-[0-9.]+(-only|-or-later)?($|[ )])", licence) is not None
            and " WITH " not in licence)


def debian_fields(classified, depends):
    """The .deb's fields that the record makes: Depends (where given),
    Static-Built-Using, naming each source the program holds code of, and
    Built-Using, naming those whose licence asks that their source be offered."""
    static_built_using, built_using = [], []
    for (source, version, _, licence), _ in groups(classified):
        entry = f"{source} (= {version})"
        if entry not in static_built_using:
            static_built_using.append(entry)
        if asks_for_source(licence) and entry not in built_using:
            built_using.append(entry)
    fields = [f"Depends: {depends}"] if depends else []
    fields.append("Static-Built-Using: " + ", ".join(static_built_using))
    if built_using:
        fields.append("Built-Using: " + ", ".join(built_using))
    return "\n".join(fields) + "\n"


def held_by_source(classified):
    """What the program holds, in words, a source at a time."""
    parts = []
    for (source, version), lines in itertools.groupby(
            sorted(classified, key=lambda line: (line.held.source, line.held.source_version)),
            lambda line: (line.held.source, line.held.source_version)):
        packages = [f"{words} of {without_architecture(package)}"
                    for package, words in held_in_words(list(lines))]
        parts.append(f"from {source} {version}, {listed(packages)}")
    return "; ".join(parts)


def copyright_file(licence_path, project, comment):
    """Debian's machine-readable copyright file of the package, made from
    the project's licence, so that the licence is written down once, with
    the comment given. Debian calls the MIT licence Expat."""
    with open(licence_path, encoding="utf-8") as whole:
        licence = whole.read()
    holders = [line[len("Copyright (c) "):] for line in licence.splitlines()
               if line.startswith("Copyright (c) ")]
    if not holders:
        raise Failure(f"{licence_path} names no holder of its copyright (Copyright (c) <holder>)")
    permission = re.sub(r"^.*Copyright \(c\) [^\n]*\n\n", "", licence, count=1, flags=re.S).rstrip("\n")
    permission = "\n".join(" " + (line or ".") for line in permission.split("\n"))
    return (f"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
            f"Upstream-Name: {project}\n"
            f"{wrapped('Comment: ' + comment, indent=' ')}\n"
            f"\n"
            f"Files: *\n"
            f"Copyright: {(chr(10) + ' ').join(holders)}\n"
            f"License: Expat\n"
            f"\n"
            f"License: Expat\n"
            f"{permission}\n")


def copyright_comment(classified):
    """The copyright file's comment on the code of others that the program holds."""
    return (f"The program holds code of others besides its own, as its link took it: "
            f"{held_by_source(classified)}. THIRD-PARTY-NOTICES.txt.gz, beside this file, names each "
            f"part with its licence, and holds the notices that their licences ask for.")
