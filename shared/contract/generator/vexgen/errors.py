"""The one error kind of the generator: a fault in the definition, with its place."""


class DefinitionError(Exception):
    def __init__(self, file, line, message):
        super().__init__(f"{file}:{line}: {message}")
        self.file = file
        self.line = line
        self.message = message
