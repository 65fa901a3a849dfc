"""Starts the desktop's Orca as installed, with its debug file written line by line and its
speech going nowhere, blind to the Orcas of other sessions on the machine.

Orca leaves the debug file to Python's block buffering, so what it just said would reach the file
only once more had been said after it. And with no sound card there is nothing to speak to: a
silent speech server stands in for speech-dispatcher, so that no synthesiser process can hold
Orca up. Orca writes each utterance (`SPEECH OUTPUT: '...'`) before it hands it to the server.

usage: orca_transcript.py DEBUG_FILE [orca options]"""

import builtins
import faulthandler
import runpy
import signal
import sys
import types

import orca.settings
import orca.speechserver

transcript = sys.argv[1]
_open = builtins.open


def _line_buffered_open(file, mode="r", *args, **kwargs):
    if file == transcript and "w" in mode:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)


class SilentSpeechServer(orca.speechserver.SpeechServer):
    """A speech server that says nothing; every other call is the base class's no-op."""

    _server = None

    @staticmethod
    def getFactoryName():
        return "silent"

    @staticmethod
    def getSpeechServers():
        return [SilentSpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SilentSpeechServer._server is None:
            SilentSpeechServer._server = SilentSpeechServer()
        return SilentSpeechServer._server

    def getInfo(self):
        return ["silent", "silent"]

    def getVoiceFamilies(self):
        return []


factory = types.ModuleType("road_silent_speech")
factory.SpeechServer = SilentSpeechServer
sys.modules[factory.__name__] = factory
orca.settings.speechServerFactory = factory.__name__
orca.settings.speechFactoryModules = [factory.__name__]

# SIGUSR1 writes where every thread of Orca stands to its output (the session asks before it
# ends Orca, so that an Orca that stopped answering can be looked at).
faulthandler.register(signal.SIGUSR1, all_threads=True)

builtins.open = _line_buffered_open
sys.argv = ["orca", "--debug-file", transcript] + sys.argv[2:]
# Orca takes every process of this user named orca, machine-wide, for another instance of
# itself: it ends them (--replace) or gives way to them. Two roads on one machine, each in a
# session of its own, would end each other's Orca or not start. This session starts one Orca on
# buses of its own, so it has no other; and under a name of its own it is no other's either.
launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")["main"].__globals__
launcher["otherOrcas"] = lambda: []
set_process_name = launcher["setProcessName"]
launcher["setProcessName"] = lambda name: set_process_name("road-orca")
sys.exit(launcher["main"]())
