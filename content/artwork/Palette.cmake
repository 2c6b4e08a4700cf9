# The colours of every picture. A drawing names them as @page@, @brass@ and so on.
# The window draws text, curves and meters in some of the same colours, so change those in both places.

# Grounds, from the deepest to the most raised.
set(shadow "#000000")
set(well "#141414") # Sunken fields and tracks.
set(header "#1a1b1f")
set(header_lit "#222328")
set(panel "#202020") # Popups and the preset manager.
set(canvas "#1f2126") # The sequencer page, which is lightened again behind its editors.
set(page "#282a2f")
set(raised "#3a3d44") # The face of a button or knob.
set(raised_lit "#474a52")
set(edge "#565a63")

# Marks and lettering.
set(light "#ffffff")
set(ink "#eeeeee")
set(ink_dim "#a0a0a0")
set(ink_faint "#6b6e75")

# Whatever is switched on or moving shines like the wires of a brush.
set(brass "#dbbf40")
set(brass_dull "#b3a661")

# One colour to each kind of data, wherever it appears.
set(envelope_blue "#7fa3d4")
set(stroke_red "#bb5a58")
set(stroke_red_lit "#ee8582") # The lit ones are for small marks on a raised face.
set(one_shot_purple "#bd10e0")
set(one_shot_purple_lit "#de6cf5")
set(one_shot_green "#7ed321")

# Faces of the preset manager's buttons, dark enough to carry @ink@.
set(button_green "#4c8046")
set(button_red "#b45350")
set(button_dark_red "#7d3c3b")
set(button_blue_grey "#4d607b")
set(button_olive "#7d7336")

# What the instruments are made of.
set(skin "#efe3c8")
set(wood "#d9a662")
set(wood_dark "#8c5530")
set(cardboard "#c29a68")
set(steel "#ccd1d9")
set(iron "#7c838f")
set(rust "#b35f2e")
