# A speech server for Orca that makes no sound: Orca still writes every utterance to its debug log
# ("SPEECH OUTPUT: '...'"). Loaded through the user setting speechServerFactory, so that no speech
# service is started. Orca writes its debug log in blocks, so the utterances are also written, a line
# each as they come, to the file named by MOLVENDRA_SPEECH_TRANSCRIPT: the purchase script waits on it.
import os

from orca import speechserver


def _transcribe(text):
    path = os.environ.get("MOLVENDRA_SPEECH_TRANSCRIPT")
    if path:
        with open(path, "a", encoding="utf-8") as transcript:
            transcript.write(text.replace("\n", " ") + "\n")


class SpeechServer(speechserver.SpeechServer):
    _instance = None

    @staticmethod
    def getFactoryName():
        return "Silent"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._instance is None:
            SpeechServer._instance = SpeechServer()
        return SpeechServer._instance

    @staticmethod
    def shutdownActiveServers():
        pass

    def getInfo(self):
        return ["Silent", "silent"]

    def getVoiceFamilies(self):
        return []

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            _transcribe(text)

    def speakCharacter(self, character, acss=None):
        _transcribe(character)

    def speakKeyEvent(self, event, acss=None):
        _transcribe(event.getKeyName())

    def sayAll(self, utteranceIterator, progressCallback):
        for context, _acss in utteranceIterator:
            _transcribe(context.utterance)
