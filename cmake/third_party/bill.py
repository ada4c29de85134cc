# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
"""The program's bill of materials, in CycloneDX 1.6's JSON, written as
data, its keys in a fixed order and its lists sorted, so that the same
record gives the same bytes. It holds:

 - the program, with its hashes and its package URL, and who made and
   supplied it and wrote the bill: the project, as the changelog's
   maintainer names it; the tool that wrote it is cmake/third-party.py;
 - the Debian release that built it, as an operating system, whose
   packages the Debian components are: scanners look their advisories up
   under it;
 - a component for each Debian package whose files the record names,
   linked statically: its package URL, its licence as the tables give it
   for those files, the source its code was built from, and the files
   held as evidence. That source is the one Debian files its advisories
   under: the package URL's upstream qualifier names it, as Grype reads
   it, and the properties aquasecurity:trivy:Src*, as Trivy reads them.
   Where the package's own source package is another (a cross
   toolchain's), its pedigree names both;
 - for a program that needs the shared glibc, the C library's package,
   linked dynamically, with no version of its own. Its property
   sentence-report:depends says which versions do, as the .deb's Depends
   does (CycloneDX 1.6 has no version range for a component). Its package
   URL names a release only where that release has the architecture.

Every licence is an SPDX expression, or, for a component that holds code
of a licence that SPDX has no id for, a list of licences: each an SPDX
id, or a name and a text. The composition is complete: that is all the
program holds and needs. Its time is the epoch given, and its serial
number a UUID of its contents.
"""

import datetime
import hashlib
import json
import re
import urllib.parse
import uuid

import tables
from debian_packages import Failure

DEBIAN = {"name": "Debian", "url": ["https://www.debian.org/"]}


def _encoded(text):
    """Percent-encoded as JavaScript's encodeURIComponent encodes it."""
    return urllib.parse.quote(text, safe="-_.!~*'()")


def purl(name, version, qualifiers):
    """A Debian package's URL, pkg:deb/debian/..., as packageurl-js, the
    package URL's reference library, writes it: the name and version
    encoded, a version keeping its : and +, the qualifiers sorted by key."""
    text = "pkg:deb/debian/" + _encoded(name).replace("%3A", ":")
    if version:
        text += "@" + _encoded(version).replace("%3A", ":").replace("%2B", "+")
    given = {key: value for key, value in qualifiers.items() if value}
    if given:
        text += "?" + "&".join(f"{key}={_encoded(value).replace('%2F', '/')}"
                               for key, value in sorted(given.items()))
    return text


def debian_version(version):
    """A Debian version's parts: (epoch, upstream version, revision)."""
    epoch, _, rest = version.rpartition(":") if ":" in version else ("", "", version)
    upstream, _, revision = rest.rpartition("-") if "-" in rest else (rest, "", "")
    return epoch, upstream, revision


def _source_properties(source, version):
    """The source as Trivy reads it: aquasecurity:trivy:Src*."""
    epoch, upstream, revision = debian_version(version)
    properties = [("SrcName", source), ("SrcVersion", upstream), ("SrcRelease", revision),
                  ("SrcEpoch", epoch)]
    return [{"name": f"aquasecurity:trivy:{name}", "value": value} for name, value in properties if value]


def _licences(expressions, licences, tables_given, source):
    """The component's licences: one expression, or, where a term has no
    SPDX id, each term a licence object."""
    unique = sorted(set(expressions))
    terms = []
    for expression in unique:
        for term in tables.licence_terms(licences, expression, tables_given, source):
            if term not in terms:
                terms.append(term)
    if not any(term.id.startswith("LicenseRef-") for term in terms):
        expression = unique[0] if len(unique) == 1 else " AND ".join(f"({e})" for e in unique)
        return [{"expression": expression}]
    listed = []
    for term in terms:
        if term.id.startswith("LicenseRef-"):
            listed.append({"license": {"name": term.name, "text": {"content": term.text}}})
        elif " " in term.id:
            raise Failure(f"{source}: {term.id} cannot stand in a list of licences beside one that "
                          "SPDX has no id for")
        else:
            listed.append({"license": {"id": term.id}})
    return listed


def _pedigree(held):
    """The source of the code, and the package's own source where it is another."""
    code = {"type": "library", "name": held.source, "version": held.source_version,
            "purl": purl(held.source, held.source_version, {"arch": "source"})}
    if (held.dpkg_source, held.dpkg_source_version) == (held.source, held.source_version):
        return {"ancestors": [code]}
    return {"ancestors": [{"type": "library", "name": held.dpkg_source, "version": held.dpkg_source_version,
                           "purl": purl(held.dpkg_source, held.dpkg_source_version, {"arch": "source"}),
                           "pedigree": {"ancestors": [code]}}]}


def _static_components(classified, release, licences, tables_given):
    components = []
    for package in sorted({line.held.package for line in classified}):
        lines = [line for line in classified if line.held.package == package]
        held = lines[0].held
        name = package.split(":")[0]
        qualifiers = {"arch": held.architecture, "distro": f"debian-{release}"}
        # The reference is the package URL without its upstream, whose
        # encoded @ some readers refuse in a reference.
        reference = purl(name, held.package_version, qualifiers)
        components.append({
            "type": "library", "bom-ref": reference, "supplier": DEBIAN, "name": name,
            "version": held.package_version,
            "licenses": _licences([line.licence for line in lines], licences, tables_given, held.source),
            "purl": purl(name, held.package_version,
                         {**qualifiers, "upstream": f"{held.source}@{held.source_version}"}),
            "pedigree": _pedigree(held),
            "evidence": {"occurrences": [{"location": line.held.file} for line in lines]},
            "properties": _source_properties(held.source, held.source_version)
            + [{"name": "sentence-report:linked", "value": "statically"}]})
    return components


def _needed_components(needs, rows, architecture, release, released, licences, tables_given):
    """The shared C library that the program needs at run time, where it needs one."""
    components = []
    for package, version_needed, source, source_version in needs:
        row = tables.row_of(rows, source, "*")
        if row is None:
            raise Failure(f"no row of {tables_given[0]} takes the shared library of {source}")
        reference = purl(package, "", {"arch": architecture,
                                       "distro": f"debian-{release}" if released else ""})
        depends = f"{package} (>= {version_needed})"
        code = {"type": "library", "name": source, "version": source_version,
                "purl": purl(source, source_version, {"arch": "source"})}
        components.append({
            "type": "library", "bom-ref": reference, "supplier": DEBIAN, "name": package,
            "description": f"The shared C library, which the program needs at run time: {depends}",
            "scope": "required",
            "licenses": _licences([row.licence], licences, tables_given, source),
            "purl": reference, "pedigree": {"ancestors": [code]},
            "properties": [{"name": "sentence-report:depends", "value": depends},
                           {"name": "sentence-report:linked", "value": "dynamically"}]})
    return components


def _operating_system(release, system, architecture, released):
    if system == "windows":
        runs = "The program is a Windows program, and does not run on it."
    elif released:
        runs = "The program runs on it."
    else:
        runs = f"It has no {architecture}, so the program does not run on it."
    return {"type": "operating-system", "bom-ref": f"debian-{release}", "supplier": DEBIAN,
            "name": "debian", "version": release,
            "description": f"Debian {release}, which built the program: the Debian packages that the "
                           f"code of others in the program came from are its own. {runs}"}


def _contact(maintainer):
    """The changelog's maintainer, "Name <address>", as CycloneDX names a contact."""
    parts = re.fullmatch(r"(.+?) <([^<>]+)>", maintainer)
    if not parts:
        raise Failure(f"the maintainer '{maintainer}' is not 'Name <address>'")
    return {"name": parts.group(1), "email": parts.group(2)}


def bill(given, record, needs, rows, licences, program):
    """The bill as data. given: the command's options (release, version,
    architecture, system, released, maintainer, epoch, sources, licences)."""
    tables_given = (given.sources, given.licences)
    classified = tables.classify(record, rows, given.sources, licences, given.licences)
    components = _static_components(classified, given.release, licences, tables_given)
    held = [component["bom-ref"] for component in components]
    components += _needed_components(needs, rows, given.architecture, given.release, given.released,
                                     licences, tables_given)
    people = _contact(given.maintainer)
    organisation = {"name": people["name"], "contact": [people]}
    application = {
        "type": "application", "bom-ref": "sentence-report", "supplier": organisation,
        "name": "sentence-report", "version": given.version,
        "licenses": [{"license": {"id": "MIT"}}],
        "purl": f"pkg:generic/sentence-report@{_encoded(given.version)}",
        "hashes": [{"alg": "SHA-256", "content": hashlib.sha256(program).hexdigest()},
                   {"alg": "SHA-512", "content": hashlib.sha512(program).hexdigest()}],
        "properties": [{"name": "sentence-report:file", "value": given.file}]}
    system = _operating_system(given.release, given.system, given.architecture, given.released)
    time = datetime.datetime.fromtimestamp(int(given.epoch), datetime.timezone.utc)
    data = {
        "$schema": "http://cyclonedx.org/schema/bom-1.6.schema.json",
        "bomFormat": "CycloneDX", "specVersion": "1.6", "version": 1,
        "metadata": {
            "timestamp": time.strftime("%Y-%m-%dT%H:%M:%SZ"),
            # The tools as a list, the form that CycloneDX 1.5 deprecated and
            # 1.6 still takes: Trivy 0.44 stops without a word on the newer
            # form, an object of components.
            "tools": [{"vendor": people["name"], "name": "third-party.py", "version": given.version}],
            "authors": [people], "manufacturer": organisation, "supplier": organisation,
            "component": application},
        "components": [system] + components,
        "dependencies": [{"ref": "sentence-report", "dependsOn": [c["bom-ref"] for c in components]},
                         {"ref": system["bom-ref"], "dependsOn": held}]
        + [{"ref": c["bom-ref"], "dependsOn": []} for c in components],
        "compositions": [{"aggregate": "complete", "assemblies": ["sentence-report"],
                          "dependencies": ["sentence-report"]}]}
    return data


def written(data):
    """The bill's bytes, with its serial number: a name-based UUID of the
    rest (RFC 4122, version 5, in the URL namespace), so that the same bill
    gets the same serial."""
    text = json.dumps(data, indent=2, ensure_ascii=False)
    serial = f"urn:uuid:{uuid.uuid5(uuid.NAMESPACE_URL, text)}"
    head = {key: data[key] for key in ("$schema", "bomFormat", "specVersion")}
    return json.dumps({**head, "serialNumber": serial, **data}, indent=2, ensure_ascii=False) + "\n"
