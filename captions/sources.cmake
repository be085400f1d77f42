target_sources(velmor_core PRIVATE captions/caption_tables.cpp captions/caption_tables.h)
target_sources(velmor_core PRIVATE captions/translators.cpp captions/translators.h)
