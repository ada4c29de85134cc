// SPDX-FileCopyrightText: 2026 the sentence-report developers
// SPDX-License-Identifier: MIT
//
// Reads a CycloneDX bill of materials as a scanner does, for .ci/check-bom:
// it must pass the standard's own JSON schema of its specVersion, through
// CycloneDX's strict validator; every package URL in it must parse, and
// every licence: an expression against SPDX's lists of licences and
// exceptions, with no LicenseRef- in it, which CycloneDX gives no way to
// define; a licence's id as one licence of SPDX's list; a licence with a
// name and no id with its text. Prints, a line each parted by tabs, each
// package URL ("purl", where it stands, and its type, namespace, name,
// version, arch, distro and upstream) and each licence ("licence", where,
// and its expression, id or name), so that the checks that a schema
// cannot make are made on what this read.
//   node .ci/bom/read.mjs <bom.cdx.json>
import { readFileSync } from "node:fs";
import { Validation } from "@cyclonedx/cyclonedx-library";
import { PackageURL } from "packageurl-js";
import parseSpdx from "spdx-expression-parse";

const [file] = process.argv.slice(2);
if (!file) {
  console.error("usage: node read.mjs <bom.cdx.json>");
  process.exit(2);
}
const text = readFileSync(file, "utf8");
const bom = JSON.parse(text);
// The validator holds a schema for each CycloneDX version it knows, and
// refuses any other (NotImplementedError).
const version = bom.specVersion;
const unknown = () => {
  console.error(`${file}: specVersion ${version} is no CycloneDX version this validator knows`);
  process.exit(1);
};
if (typeof version !== "string" || !/^[0-9]+\.[0-9]+$/.test(version)) unknown();
let invalid;
try {
  invalid = await new Validation.JsonStrictValidator(version).validate(text);
} catch (error) {
  if (!(error instanceof Validation.NotImplementedError)) throw error;
  unknown();
}
if (invalid !== null) {
  console.error(`${file} does not pass the CycloneDX ${version} schema:\n${JSON.stringify(invalid, null, 2)}`);
  process.exit(1);
}

let failed = false;
// Every component, the program's own and the ancestors of each included,
// with where it stands.
function* components(bom) {
  const walk = function* (component, where) {
    yield [component, where];
    for (const [i, ancestor] of (component.pedigree?.ancestors ?? []).entries()) {
      yield* walk(ancestor, `${where}.pedigree.ancestors[${i}]`);
    }
  };
  if (bom.metadata?.component) yield* walk(bom.metadata.component, "metadata.component");
  for (const [i, component] of (bom.components ?? []).entries()) yield* walk(component, `components[${i}]`);
}
for (const [component, where] of components(bom)) {
  if (component.purl !== undefined) {
    try {
      const purl = PackageURL.fromString(component.purl);
      const q = purl.qualifiers ?? {};
      console.log(["purl", where, purl.type, purl.namespace ?? "", purl.name, purl.version ?? "",
                   q.arch ?? "", q.distro ?? "", q.upstream ?? ""].join("\t"));
    } catch (error) {
      console.error(`${file}: ${where}: the purl ${component.purl} does not parse: ${error.message}`);
      failed = true;
    }
  }
  for (const licence of component.licenses ?? []) {
    const read = readLicence(licence);
    if (read.error === undefined) {
      console.log(["licence", where, read.name].join("\t"));
    } else {
      console.error(`${file}: ${where}: ${read.error}`);
      failed = true;
    }
  }
}

// readLicence(<an entry of licenses>): its name as read, or what is wrong with it.
function readLicence(licence) {
  if (licence.expression !== undefined) {
    let parsed;
    try {
      parsed = parseSpdx(licence.expression);
    } catch (error) {
      return { error: `the licence ${licence.expression} is no SPDX expression: ${error.message}` };
    }
    const named = [];
    const walk = (node) => (node.license ? named.push(node.license) : (walk(node.left), walk(node.right)));
    walk(parsed);
    const undefinedRef = named.find((id) => id.startsWith("LicenseRef-"));
    if (undefinedRef !== undefined) {
      return { error: `the licence ${licence.expression} uses ${undefinedRef}, which the bill cannot define` };
    }
    return { name: licence.expression };
  }
  const { id, name, text } = licence.license ?? {};
  if (id !== undefined) {
    let parsed;
    try {
      parsed = parseSpdx(id);
    } catch (error) {
      return { error: `the licence id ${id} is no SPDX licence: ${error.message}` };
    }
    if (parsed.license !== id || parsed.exception !== undefined || parsed.plus) {
      return { error: `the licence id ${id} is not one licence of SPDX's list` };
    }
    return { name: id };
  }
  if (typeof name === "string" && name !== "" && typeof text?.content === "string" && text.content !== "") {
    return { name };
  }
  return { error: `the licence ${JSON.stringify(licence)} has neither an SPDX id nor a name with its text` };
}
process.exit(failed ? 1 : 0);
