#!/usr/bin/env python3
"""Checks the deployment tools' files the build made for the one-file distribution: every winget
manifest against the published JSON schema of the type and version it declares, the set as a whole
(one package, one version, the bundle's real SHA-256, the uninstall entry's names), and the
Chocolatey package's fields and scripts.

    check_manifests.py <manifests folder> <bundle.exe> <schemas folder>"""
import copy
import glob
import hashlib
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

import jsonschema
import yaml

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def schema_errors(document, schemas):
    path = os.path.join(schemas, f"manifest.{document['ManifestType']}.{document['ManifestVersion']}.json")
    with open(path, encoding="utf-8") as f:
        schema = yaml.safe_load(f)
    # The 2020-12 schemas name their draft with a trailing "#", which the validator does not look up.
    validator = jsonschema.validators.validator_for(schema, default=jsonschema.Draft202012Validator)(schema)
    return [f"{'/'.join(map(str, error.absolute_path))}: {error.message}" for error in validator.iter_errors(document)]


def check_winget(folder, sha256, schemas):
    files = sorted(glob.glob(os.path.join(folder, "**", "*.yaml"), recursive=True))
    documents = {}
    for path in files:
        with open(path, encoding="utf-8") as f:
            document = yaml.safe_load(f)
        for error in schema_errors(document, schemas):
            failures.append(f"{os.path.basename(path)}: {error}")
        documents[document["ManifestType"]] = document
    check(sorted(documents) == ["defaultLocale", "installer", "version"], f"manifest set: {sorted(documents)}")
    if len(documents) != 3:
        return None
    version, locale, installer = documents["version"], documents["defaultLocale"], documents["installer"]
    for document in documents.values():
        check((document["PackageIdentifier"], document["PackageVersion"]) ==
              (version["PackageIdentifier"], version["PackageVersion"]), "one package and version in every file")
    check(locale["PackageLocale"] == version["DefaultLocale"], "the default locale file is the one named")
    check(installer["InstallerType"] == "exe" and installer["Scope"] == "machine", "exe installer, machine scope")
    switches = installer["InstallerSwitches"]
    check(switches["Silent"] == "/Silent /NoMessageBoxes /ResultCode", f"Silent: {switches['Silent']}")
    check(switches["SilentWithProgress"] == "/Silent /ResultCode", "SilentWithProgress")
    check(switches["Log"] == '/Log="<LOGPATH>"' and switches["InstallLocation"] == '/Dir="<INSTALLPATH>"',
          "log and location switches")
    codes = {entry["InstallerReturnCode"]: entry["ReturnResponse"] for entry in installer["ExpectedReturnCodes"]}
    check(codes == {1602: "cancelledByUser", 1618: "installInProgress", 3010: "rebootRequiredToFinish"},
          f"return codes: {codes}")
    check([i["InstallerSha256"].lower() for i in installer["Installers"]] == [sha256], "the bundle's real SHA-256")
    [entry] = installer["AppsAndFeaturesEntries"]
    check(entry["DisplayVersion"] == version["PackageVersion"], "DisplayVersion is the package version")
    check(entry["ProductCode"] == installer["ProductCode"], "one product code")
    check(entry["Publisher"] == locale["Publisher"], "one publisher")

    # The schema is what refuses: a plain failure has no response of its own, and a code of 0 is none.
    for field, value in (("ReturnResponse", "installFailed"), ("InstallerReturnCode", 0)):
        broken = copy.deepcopy(installer)
        broken["ExpectedReturnCodes"][0][field] = value
        check(schema_errors(broken, schemas), f"the schema refuses {field} {value!r}")
    return installer


def check_chocolatey(folder, bundle, sha256, silent):
    namespace = {"n": "http://schemas.microsoft.com/packaging/2015/06/nuspec.xsd"}
    [nuspec] = glob.glob(os.path.join(folder, "*.nuspec"))
    metadata = ElementTree.parse(nuspec).getroot().find("n:metadata", namespace)
    check(metadata is not None, "nuspec metadata in the nuspec namespace")
    if metadata is None:
        return
    fields = {child.tag.split("}")[1]: (child.text or "").strip() for child in metadata}
    for required in ("id", "version", "authors", "description"):
        check(fields.get(required), f"nuspec {required}")
    check(re.fullmatch(r"[a-z0-9][a-z0-9.-]*", fields.get("id", "")), "nuspec id in lower case")
    check(re.fullmatch(r"\d+(\.\d+){1,3}", fields.get("version", "")), "nuspec version")

    tools = os.path.join(folder, "tools")
    with open(os.path.join(tools, "chocolateyInstall.ps1"), encoding="utf-8") as f:
        install = f.read()
    with open(os.path.join(tools, "chocolateyUninstall.ps1"), encoding="utf-8") as f:
        uninstall = f.read()
    for name, script in (("install", install), ("uninstall", uninstall)):
        check(re.search(r"validExitCodes\s*=\s*@\(0, 1641, 3010\)", script), f"{name}: valid exit codes 0, 1641, 3010")
    check(f"silentArgs     = '{silent}'" in install, "install: the silent switches")
    check("Install-ChocolateyInstallPackage" in install and "fileType       = 'exe'" in install, "install command")
    embedded = re.search(r"Join-Path \$toolsDir '([^']+)'", install)
    check(embedded and os.path.basename(bundle) == embedded.group(1), "install: the embedded bundle")
    if embedded:
        with open(os.path.join(tools, embedded.group(1)), "rb") as f:
            check(hashlib.sha256(f.read()).hexdigest() == sha256, "the embedded file is the bundle")
    check(f"-Checksum '{sha256}'" in install, "install: the bundle's checksum")
    check("silentArgs     = '/Silent'" in uninstall and "Uninstall-ChocolateyPackage" in uninstall,
          "uninstall: the quiet uninstall")


def main(manifests, bundle, schemas):
    with open(bundle, "rb") as f:
        sha256 = hashlib.sha256(f.read()).hexdigest()
    installer = check_winget(os.path.join(manifests, "winget"), sha256, schemas)
    if installer:
        check_chocolatey(os.path.join(manifests, "chocolatey"), bundle, sha256, installer["InstallerSwitches"]["Silent"])
    for failure in failures:
        print("FAILED:", failure)
    print(f"{len(failures)} problems in the manifests of {bundle}")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
