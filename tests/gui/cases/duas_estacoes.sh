# Two clerks bill the demo at once, each from a host of its own (its own X server, typed at and
# clicked like the other cases) on one demo database: the embedded file, or with
# NOVRA_TEST_BACKEND=pg one database of the PostgreSQL server. Station A closes 7005 in its detail;
# then A ticks 7002 and B ticks 7005, both press "&Faturar" and are asked "Confirma ...", and both
# Yes are pressed at one moment. Each load list is billed once, by its own station, each order one
# note, and the four notes take the four numbers after the company's last, each list's two in a
# row; both stations list both as billed, and both hosts end well.
# shellcheck disable=SC2034  # GUI_STEP is read by gui_fail
GUI_STEP=inicio
gui_demo
gui_edoc_simulator
# What the demo holds before: the company's last note number and each list's orders to bill.
ultimo=$(gui_sql "SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1")
[ -n "$ultimo" ] || gui_fail "the demo company has no note numbering"
declare -A pedidos
for r in 7002 7005; do
  pedidos[$r]=$(gui_sql "SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = $r AND SITUACAO <> 'C'")
  [ "$(gui_sql "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = $r")" = 0 ] || gui_fail "$r has notes before it was billed"
done
[ "$((pedidos[7002] + pedidos[7005]))" = 4 ] || gui_fail "the demo's lists 7002 and 7005 do not hold two orders each: ${pedidos[*]}"

GUI_STEP=1-fechamento
gui_station A
GUI_DEMO_READY=1 gui_workspace
gui_close_7005
gui_station B
GUI_DEMO_READY=1 gui_workspace

# Each station lists the two lists ready to bill and asks to bill its own.
GUI_STEP=2-pedido
for estacao in A B; do
  gui_station $estacao
  gui_states cbPendentes cbAptosFaturar
  gui_wait "^grid name=$GUI_WS rows=2 " 20
done
gui_station A
gui_bill_ask 7002
gui_station B
gui_bill_ask 7005

GUI_STEP=3-faturamento
gui_release '^widget class=QPushButton .* window=QMessageBox text=&(Yes|Sim) ' A B
gui_station A
gui_bill_done 7002
gui_station B
gui_bill_done 7005

GUI_STEP=4-conferencia
numeros() { gui_sql "SELECT NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = $1 ORDER BY NOTA_SAIDA"; }
for r in 7002 7005; do
  # Billed once: one note an order, no order twice.
  [ "$(gui_sql "SELECT COUNT(*) || ':' || COUNT(DISTINCT SEQUENCIAL_PEDIDO) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = $r")" = "${pedidos[$r]}:${pedidos[$r]}" ] ||
    gui_fail "$r was not billed once: $(gui_sql "SELECT SEQUENCIAL_PEDIDO, NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = $r")"
  # Its notes numbered in one run, by the station that billed it.
  mapfile -t n < <(numeros $r)
  [ "${n[1]}" = $((n[0] + 1)) ] || gui_fail "the notes of $r are not numbered in a row: ${n[*]}"
done
todos=$( (numeros 7002; numeros 7005) | sort -n | tr '\n' ' ')
[ "$todos" = "$((ultimo + 1)) $((ultimo + 2)) $((ultimo + 3)) $((ultimo + 4)) " ] || gui_fail "the new notes are numbered $todos after $ultimo"
[ "$(gui_sql "SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1")" = $((ultimo + 4)) ] || gui_fail "the numbering did not end at $((ultimo + 4))"
# No number of the company twice, old notes included.
[ "$(gui_sql "SELECT COUNT(*) FROM (SELECT NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 1 GROUP BY SERIE, ESPECIE, NOTA_SAIDA HAVING COUNT(*) > 1) D")" = 0 ] ||
  gui_fail "a note number of the company was given twice"

# Each station sees both lists billed, the other's included; both hosts end well.
GUI_STEP=5-saida
for estacao in A B; do
  gui_station $estacao
  gui_states cbAptosFaturar cbFaturados
  gui_wait "^cell grid=$GUI_WS row=[0-9]+ col=1 text=7002 " 20
  gui_wait "^cell grid=$GUI_WS row=[0-9]+ col=1 text=7005 " 20
  gui_click '^widget .* name=B_Sair window=F_Faturamento '
  gui_exit 15
  [ "$GUI_RC" = 0 ] || gui_fail "host ended with status $GUI_RC"
done
