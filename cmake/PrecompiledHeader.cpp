// The shared precompiled header needs a target to belong to; this is its only source.
