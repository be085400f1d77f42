target_sources(velmor_core PRIVATE captions/caption_tables.cpp captions/caption_tables.h)
