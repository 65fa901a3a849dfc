"""Starts the desktop's Orca as installed, with a transcript of what it says written line by
line, its speech going nowhere, and blind to the Orcas of other sessions on the machine.

Orca hands every utterance (`SPEECH OUTPUT: '...'`) to a log of its own named "speech" (kept for
its regression tests) before it goes to the speech server; the transcript is that log, written
to a file. Orca's `--debug-file` holds the same lines, but among megabytes of event and object
dumps that cost Orca time on every event. And with no sound card there is nothing to speak to: a
silent speech server stands in for speech-dispatcher, so that no synthesiser process can hold
Orca up.

usage: orca_transcript.py TRANSCRIPT [orca options]"""

import faulthandler
import logging
import runpy
import signal
import sys
import types

import orca.settings
import orca.speechserver

transcript = sys.argv[1]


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

# Each record is written and flushed as it comes, so the road reads an utterance at once.
speech_log = logging.FileHandler(transcript, mode="w", encoding="utf-8")
speech_log.setFormatter(logging.Formatter("%(message)s"))
logging.getLogger("speech").addHandler(speech_log)
sys.argv = ["orca"] + sys.argv[2:]
# Orca takes every process of this user named orca, machine-wide, for another instance of
# itself: it ends them (--replace) or gives way to them. Two roads on one machine, each in a
# session of its own, would end each other's Orca or not start. This session starts one Orca on
# buses of its own, so it has no other; and under a name of its own it is no other's either.
launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")["main"].__globals__
launcher["otherOrcas"] = lambda: []
set_process_name = launcher["setProcessName"]
launcher["setProcessName"] = lambda name: set_process_name("road-orca")
sys.exit(launcher["main"]())
