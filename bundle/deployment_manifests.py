#!/usr/bin/env python3
"""Writes what deployment tools need to install the one-file distribution: a winget manifest set and a
Chocolatey package (with the bundle in it).

    deployment_manifests.py <bundle.exe> <distribution folder> <output folder>

The product's name, version and web address come from the distribution's product information
(Tunevault/Product.xml); the installer's SHA-256 is that of the bundle as it is now, so this runs after
the bundle is signed. Output: <output>/winget/<id>/<version>/*.yaml and <output>/chocolatey/."""
import hashlib
import os
import shutil
import sys
import xml.etree.ElementTree as ElementTree

import yaml

PUBLISHER = "Corvane, Inc."
WINGET_ID = "Corvane.Tonehall"
CHOCOLATEY_ID = "tonehall"
MANIFEST_VERSION = "1.6.0"
LOCALE = "en-US"

# What Setup.exe's switches do when a tool runs the bundle unattended (the bundle hands them on).
SILENT = "/Silent /NoMessageBoxes /ResultCode"
SILENT_WITH_PROGRESS = "/Silent /ResultCode"
# The codes that /ResultCode gives besides 0 and what a deployment tool should make of them. 1603
# (failed) stays out: winget's schema has no response for a plain failure, and every code it does not
# know counts as one.
RETURN_CODES = [(1602, "cancelledByUser"), (1618, "installInProgress"), (3010, "rebootRequiredToFinish")]
# Chocolatey's codes of success: done, done and Windows restarts, done once Windows restarts.
CHOCOLATEY_EXIT_CODES = [0, 1641, 3010]


def product_facts(distribution):
    root = ElementTree.parse(os.path.join(distribution, "Tunevault", "Product.xml")).getroot()
    items = {item.get("number"): item.text for item in root.iter("Item")}
    program = root.find("Program")
    name, key_name = items["1"], items["3"]
    return {
        "name": name,
        "version": program.get("version"),
        "web": program.get("web"),
        "description": items.get("5", name),
        "download": items["15"],
        # The uninstall entry as the installer writes it on a 64-bit system: its key is the product
        # code deployment tools match the installed product by.
        "display_name": name + " (64-bit)",
        "product_code": key_name + " (64-bit)",
    }


def write_yaml(path, schema_kind, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(f"# yaml-language-server: $schema=https://aka.ms/winget-manifest.{schema_kind}.{MANIFEST_VERSION}"
                ".schema.json\n")
        yaml.safe_dump(data, f, sort_keys=False, allow_unicode=True)


def winget(facts, bundle_name, sha256, folder):
    common = {"PackageIdentifier": WINGET_ID, "PackageVersion": facts["version"]}
    base = os.path.join(folder, WINGET_ID, facts["version"], WINGET_ID)
    write_yaml(base + ".yaml", "version",
               {**common, "DefaultLocale": LOCALE, "ManifestType": "version", "ManifestVersion": MANIFEST_VERSION})
    write_yaml(base + f".locale.{LOCALE}.yaml", "defaultLocale", {
        **common, "PackageLocale": LOCALE, "Publisher": PUBLISHER, "PublisherUrl": facts["web"],
        "PackageName": facts["name"], "PackageUrl": facts["web"], "License": "Proprietary",
        "ShortDescription": facts["description"], "ManifestType": "defaultLocale",
        "ManifestVersion": MANIFEST_VERSION})
    write_yaml(base + ".installer.yaml", "installer", {
        **common,
        "InstallerType": "exe",
        "Scope": "machine",
        "InstallModes": ["interactive", "silent", "silentWithProgress"],
        "InstallerSwitches": {"Silent": SILENT, "SilentWithProgress": SILENT_WITH_PROGRESS,
                              "Log": '/Log="<LOGPATH>"', "InstallLocation": '/Dir="<INSTALLPATH>"'},
        "ExpectedReturnCodes": [{"InstallerReturnCode": code, "ReturnResponse": response}
                                for code, response in RETURN_CODES],
        "UpgradeBehavior": "install",
        "ProductCode": facts["product_code"],
        "AppsAndFeaturesEntries": [{"DisplayName": facts["display_name"], "Publisher": PUBLISHER,
                                    "DisplayVersion": facts["version"], "ProductCode": facts["product_code"]}],
        "Installers": [{"Architecture": "x64", "InstallerUrl": facts["download"] + bundle_name,
                        "InstallerSha256": sha256.upper()}],
        "ManifestType": "installer",
        "ManifestVersion": MANIFEST_VERSION,
    })


NUSPEC = """<?xml version="1.0" encoding="utf-8"?>
<package xmlns="http://schemas.microsoft.com/packaging/2015/06/nuspec.xsd">
  <metadata>
    <id>{id}</id>
    <version>{version}</version>
    <title>{name}</title>
    <authors>{publisher}</authors>
    <owners>{publisher}</owners>
    <projectUrl>{web}</projectUrl>
    <requireLicenseAcceptance>false</requireLicenseAcceptance>
    <summary>{description}</summary>
    <description>{description}. Installs {name} {version} for every user of the machine.</description>
    <tags>{id} media player</tags>
  </metadata>
  <files>
    <file src="tools\\**" target="tools" />
  </files>
</package>
"""

INSTALL = """$ErrorActionPreference = 'Stop'
$toolsDir = Split-Path -Parent $MyInvocation.MyCommand.Definition
$installer = Join-Path $toolsDir '{bundle}'

# The bundle checks its own contents too; this makes sure it is the file the package was made with.
Get-ChecksumValid -File $installer -Checksum '{sha256}' -ChecksumType 'sha256'

$packageArgs = @{{
  packageName    = $env:ChocolateyPackageName
  fileType       = 'exe'
  file64         = $installer
  silentArgs     = '{silent}'
  validExitCodes = @({exit_codes})
  softwareName   = '{display_name}'
}}
Install-ChocolateyInstallPackage @packageArgs
"""

UNINSTALL = """$ErrorActionPreference = 'Stop'

# The uninstall entry's own command; "/Silent" asks nothing and keeps the person's library and settings.
[array]$keys = Get-UninstallRegistryKey -SoftwareName '{display_name}'
if ($keys.Count -ne 1) {{
  Write-Warning "Expected one uninstall entry named '{display_name}', found $($keys.Count); nothing is removed."
  return
}}
$packageArgs = @{{
  packageName    = $env:ChocolateyPackageName
  fileType       = 'exe'
  file           = $keys[0].UninstallString.Trim('"')
  silentArgs     = '/Silent'
  validExitCodes = @({exit_codes})
}}
Uninstall-ChocolateyPackage @packageArgs
"""


def chocolatey(facts, bundle, sha256, folder):
    tools = os.path.join(folder, "tools")
    os.makedirs(tools, exist_ok=True)
    shutil.copyfile(bundle, os.path.join(tools, os.path.basename(bundle)))
    codes = ", ".join(str(code) for code in CHOCOLATEY_EXIT_CODES)
    with open(os.path.join(folder, CHOCOLATEY_ID + ".nuspec"), "w", encoding="utf-8") as f:
        f.write(NUSPEC.format(id=CHOCOLATEY_ID, publisher=PUBLISHER, **facts))
    with open(os.path.join(tools, "chocolateyInstall.ps1"), "w", encoding="utf-8") as f:
        f.write(INSTALL.format(bundle=os.path.basename(bundle), sha256=sha256, silent=SILENT, exit_codes=codes,
                              display_name=facts["display_name"]))
    with open(os.path.join(tools, "chocolateyUninstall.ps1"), "w", encoding="utf-8") as f:
        f.write(UNINSTALL.format(exit_codes=codes, display_name=facts["display_name"]))


def main(bundle, distribution, output):
    with open(bundle, "rb") as f:
        sha256 = hashlib.sha256(f.read()).hexdigest()
    facts = product_facts(distribution)
    shutil.rmtree(output, ignore_errors=True)
    winget(facts, os.path.basename(bundle), sha256, os.path.join(output, "winget"))
    chocolatey(facts, bundle, sha256, os.path.join(output, "chocolatey"))
    print(f"Manifests for {bundle} (SHA-256 {sha256}) in {output}")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
