description:one&coma& two
keywords:a:brobots:index
:bad
nocolon
