"""Generates the C++ of the service contract from its definition files.

Stages: parse (read the XML files, resolve Source references), model (check the definition
and build the types, operations and event sinks), emit (write the C++ files)."""
