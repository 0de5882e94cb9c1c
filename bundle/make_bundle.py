#!/usr/bin/env python3
"""Makes the one-file distribution: the bundle program, the distribution folder as a zip archive with the
list of files that are copies of others, and the trailer that says where they lie and what their
SHA-256 is (see bundle_trailer.h).

    make_bundle.py <bundle program> <distribution folder> <output.exe>

Each file is deflated at zlib's best level, or stored when deflating would not make it smaller; a file
whose content the archive holds already is listed as a copy instead. The entries are in name order
with one fixed time, so that the same folder always gives the same file."""
import hashlib
import os
import shutil
import struct
import sys
import zipfile
import zlib

FIXED_TIME = (1980, 1, 1, 0, 0, 0)


def deflates_smaller(data):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    return len(packer.compress(data) + packer.flush()) < len(data)


def entry(name, is_folder):
    info = zipfile.ZipInfo(name + ("/" if is_folder else ""), FIXED_TIME)
    info.external_attr = (0o40755 << 16 | 0x10) if is_folder else (0o100644 << 16)
    return info


def write_archive(folder, path):
    """Writes the archive; returns the copy list."""
    names = []
    for top, folders, files in os.walk(folder):
        folders.sort()
        relative = os.path.relpath(top, folder)
        if relative != ".":
            names.append((relative.replace(os.sep, "/"), True))
        names.extend((os.path.join(relative, f).replace(os.sep, "/").removeprefix("./"), False) for f in sorted(files))
    first_of = {}
    copies = []
    with zipfile.ZipFile(path, "w") as archive:
        for name, is_folder in names:
            info = entry(name, is_folder)
            if is_folder:
                archive.writestr(info, b"")
                continue
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
            content = hashlib.sha256(data).digest()
            if content in first_of:
                copies.append(f"{name}\t{first_of[content]}\n")
                continue
            first_of[content] = name
            info.compress_type = zipfile.ZIP_DEFLATED if deflates_smaller(data) else zipfile.ZIP_STORED
            archive.writestr(info, data, compresslevel=9)
    return "".join(copies).encode("utf-8")


def main(program, folder, output):
    if not os.path.isfile(os.path.join(folder, "Setup.exe")):
        sys.exit(f"{folder} holds no Setup.exe: not a distribution folder")
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    archive = output + ".archive"
    copies = write_archive(folder, archive)
    digest = hashlib.sha256()
    with open(archive, "rb") as f:
        for piece in iter(lambda: f.read(1 << 20), b""):
            digest.update(piece)
    digest.update(copies)
    archive_size = os.path.getsize(archive)
    payload_size = archive_size + len(copies)
    with open(program, "rb") as f:
        stub = f.read()
    stub += b"\0" * (-len(stub) % 8)
    trailer = (b"TLBUNDLE" + struct.pack("<QQQ", len(stub), archive_size, len(copies)) +
               digest.hexdigest().encode("ascii") + b"TLBEND02")
    assert len(trailer) == 104
    with open(output + ".part", "wb") as out:
        out.write(stub)
        with open(archive, "rb") as f:
            shutil.copyfileobj(f, out, 1 << 20)
        out.write(copies + b"\0" * (-payload_size % 8) + trailer)
        size = out.tell()
    os.remove(archive)
    os.replace(output + ".part", output)
    copied = copies.count(b"\n")
    print(f"{output}: {size} bytes, payload {payload_size} bytes, {copied} files as copies")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
