#!/usr/bin/env python3
"""git merge driver for the language files: keeps every key of both sides.

Usage (as configured by `git config merge.jsonunion.driver`):
    json_union_merge.py %O %A %B
Where both sides changed the same key differently, ours wins. The merged file keeps
our key order and appends the keys that only the other side added.
"""
import json
import sys
from collections import OrderedDict


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f, object_pairs_hook=OrderedDict)
    except Exception:
        return OrderedDict()


base, ours, theirs = (load(p) for p in sys.argv[1:4])
merged = OrderedDict(ours)
for k, v in theirs.items():
    if k not in merged:
        merged[k] = v
    elif merged[k] == base.get(k) and v != base.get(k):
        merged[k] = v
for k in list(merged):
    if k in base and k not in ours and k not in theirs:
        del merged[k]
with open(sys.argv[2], "w", encoding="utf-8") as f:
    json.dump(merged, f, ensure_ascii=False, indent=2)
    f.write("\n")
