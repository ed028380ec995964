# Empty custom commands generated dependencies file for web_icons.
# This may be replaced when dependencies are built.
