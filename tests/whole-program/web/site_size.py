#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The site's size as a visitor downloads it: each file that the site serves compressed alone with
gzip (level 9), and their sum. Run as a program, it lists them and fails when the sum is not under
the limit, naming the largest files.

Usage: site_size.py SITE [LIMIT_BYTES]   (default 200000)
"""
import gzip
import os
import sys

LIMIT_BYTES = 200_000


def gzip_size(path):
    with open(path, "rb") as file:
        return len(gzip.compress(file.read(), 9))


def site_sizes(site):
    """Each file of the site, by name, and its size with gzip, sorted by name."""
    return {name: gzip_size(os.path.join(site, name)) for name in sorted(os.listdir(site))}


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__.split("\n\n")[-1].strip())
    site = sys.argv[1]
    limit = int(sys.argv[2]) if len(sys.argv) == 3 else LIMIT_BYTES
    if not os.path.isfile(os.path.join(site, "index.html")) or not os.path.isfile(os.path.join(site, "gibbetry.wasm")):
        raise SystemExit(f"no site in {site}: build it with scripts/web")
    sizes = site_sizes(site)
    for name, size in sizes.items():
        print(f"  {name:22} {size:7} bytes")
    total = sum(sizes.values())
    print(f"The site with gzip: {total} bytes ({total / 1000:.1f} KB); the limit: under {limit} bytes")
    if total >= limit:
        largest = sorted(sizes.items(), key=lambda item: -item[1])[:3]
        raise SystemExit(f"The site is {total} bytes with gzip, not under {limit}; its largest files: "
                         + ", ".join(f"{name} ({size} bytes)" for name, size in largest))


if __name__ == "__main__":
    main()
