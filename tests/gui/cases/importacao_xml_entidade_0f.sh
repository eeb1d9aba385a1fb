# An authorised NF-e 4.00 whose issuer the company has not registered: the intake says "Entidade não
# cadastrada" once per opening and the program ends cleanly. The document is the project's own
# tests/bindings/fixtures/nfe400_frigorifico.xml with the issuer's CNPJ changed to one no entity of the
# demo has, inside the key as well, and the key's check digit computed again (modulo 11 over the first
# 43 digits, weights 2 to 9 from the right; a remainder of 0 or 1 gives 0).
gui_demo
nfe="$GUI_DIR/nfe400_emitente_sem_cadastro.xml"
python3 - "$GUI_FIXTURES/nfe400_frigorifico.xml" "$nfe" <<'PY' || gui_fail "could not write the NF-e"
import re, sys
texto = open(sys.argv[1], encoding="utf-8").read()
antiga = re.search(r'Id="NFe(\d{44})"', texto).group(1)
def dv_cnpj(base):
    for _ in range(2):
        pesos = list(range(2, 10)) * 2
        soma = sum(int(d) * pesos[i] for i, d in enumerate(reversed(base)))
        r = soma % 11
        base += "0" if r < 2 else str(11 - r)
    return base
cnpj = dv_cnpj("470913580001")
emitente = antiga[6:20]
corpo = antiga[:6] + cnpj + antiga[20:43]
pesos = [2, 3, 4, 5, 6, 7, 8, 9]
r = sum(int(d) * pesos[i % 8] for i, d in enumerate(reversed(corpo))) % 11
chave = corpo + ("0" if r < 2 else str(11 - r))
texto = texto.replace(antiga, chave).replace("<CNPJ>%s</CNPJ>" % emitente, "<CNPJ>%s</CNPJ>" % cnpj, 1)
texto = re.sub(r"<cDV>\d</cDV>", "<cDV>%s</cDV>" % chave[-1], texto, count=1)
open(sys.argv[2], "w", encoding="utf-8").write(texto)
PY
GUI_HOST=$GUI_IMPORTACAO_XML gui_host --xml "$nfe" --especie NFE --empresa 1 --vezes 2
gui_exit 30
[ "$GUI_RC" -lt 128 ] || gui_fail "the import's host crashed with status $GUI_RC"
erro=$(cat "$(gui_host_file err)")
[ "$(grep -c -F 'Entidade não cadastrada' <<<"$erro")" = 2 ] || gui_fail "expected the refusal once per opening, got: $erro"
! grep -q -F 'Chave de Acesso Inválida!' <<<"$erro" || gui_fail "the key was refused: $erro"
