"""Starts the desktop's Orca as installed, with its debug file written line by line: Orca leaves
the file to Python's block buffering, so what it just said would reach the file only once more
had been said after it.

usage: orca_transcript.py DEBUG_FILE [orca options]"""

import builtins
import runpy
import sys

transcript = sys.argv[1]
_open = builtins.open


def _line_buffered_open(file, mode="r", *args, **kwargs):
    if file == transcript and "w" in mode:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)


builtins.open = _line_buffered_open
sys.argv = ["orca", "--debug-file", transcript] + sys.argv[2:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
