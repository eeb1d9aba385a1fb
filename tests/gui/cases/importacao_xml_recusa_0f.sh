# A received NF-e 4.00 the import refuses as it opens gives its message once and ends cleanly (the
# test host writes what the intake would show to its error output): the project's own
# tests/bindings/fixtures/nfe400_frigorifico.xml, whose key's check digit is not the one its first
# 43 digits call for, is refused with "Chave de Acesso Inválida!" and the program ends without a
# crash (the form whose opening raised is destroyed afterwards).
gui_demo
GUI_HOST=$GUI_IMPORTACAO_XML gui_host --xml "$GUI_FIXTURES/nfe400_frigorifico.xml" --especie NFE --empresa 1 --vezes 2
gui_exit 30
[ "$GUI_RC" -lt 128 ] || gui_fail "the import's host crashed with status $GUI_RC"
erro=$(cat "$(gui_host_file err)")
[ "$(grep -c -F 'Chave de Acesso Inválida!' <<<"$erro")" = 2 ] || gui_fail "expected the refusal once per opening, got: $erro"
