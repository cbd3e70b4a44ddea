# Writes a text file as a C++ character array for inclusion:
# cmake -DIN=file -DOUT=file.inc -DNAME=kName -P embed_text.cmake
file(READ ${IN} text)
file(WRITE ${OUT} "constexpr char ${NAME}[] = R\"wcembed(${text})wcembed\";\n")
