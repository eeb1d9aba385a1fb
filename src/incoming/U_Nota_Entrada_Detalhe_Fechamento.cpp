// "&Fechar Nota" / "&Reabrir Nota" of the incoming-invoice detail: the fiscal, stock, return and
// approval checks, the database's validation with its divergences, the situation the note ends
// in, and the reclassification webhook, posted by the save's commit hook.
//
// Every write of the operation (the acknowledgement at the tax authority, the return batches,
// the titles' items text, the reception marks) runs in one unit of work that ends with the note's
// save: a stop or a failure at any later step, the webhook included, leaves every table as it
// was, and the values the note had return to the record on screen. The divergence window opens
// once that unit is over, so no transaction waits on the user.
#include "db/DatabaseError.h"
#include "framework/U_Conexao.h"
#include "framework/U_Reclassificacao.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

using namespace nota_entrada;

namespace {

// Names the unit of work that b_conferir_notaClick opens around its writes.
const QString kUnidade = QStringLiteral("NOVRA_FECHAMENTO_NOTA");
const QString kTitulosAprovados = QStringLiteral(
        "Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor efetue o cancelamento da aprovação para depois reabrir a nota!");

// Runs a statement whose single bind is the note. The SQL passed in must name that parameter
// :SEQUENCIAL_NOTA, as the three PL/SQL blocks that go through here do. An error raised by the
// block passes up to the caller.
void executa(const QString &sql, const QVariant &nota)
{
    auto q = NovaConsulta(sql);
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetValue(nota);
    q->ExecSQL();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::montaFechamento()
{
    // Installed with the form, not at its show: the imports close notes on a detail never shown.
    OnCommit = [this](bool exclusao) { EnviaWebhookReclassificacaoNota(exclusao); };
    // Created once with the detail and reused: mostraDivergencias hands it the current note
    // through Abre before each showing.
    F_Consulta_Divergencia_Detalhe_Novo = CreateForm<TF_Consulta_Divergencia_Detalhe_Novo>(this);
    // Built here but left closed. The reopening branch binds CODIGO_EMPRESA and DATA_ENTRADA and
    // opens it before titulosAprovados reads the two flags. NVL turns a flag that was never filled
    // in into 0; :DATA_ENTRADA is only handed back as a column.
    Q_ParametrosFinanceiro = NovaQuery(this, QStringLiteral("Q_ParametrosFinanceiro"),
                                       QStringLiteral("SELECT /*PRG #1754*/ P.DIAS_MINIMO_VENCIMENTO, NVL(P.APROVA_TITULO_FECHAMENTO_NOTA, 0) APROVA_TITULO_FECHAMENTO_NOTA,\n"
                                                      "       NVL(P.PERMITE_APROVACAO_CRIADOR, 0) PERMITE_APROVACAO_CRIADOR, :DATA_ENTRADA DATA_ENTRADA\n"
                                                      "  FROM NOVRA_FIN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
}

// Gives the checks and blocks below one source for the note's number. During an import it is the
// sequence the importer set aside; otherwise it is the field of the current record. Code that read
// the field directly could work on another number while importing.
QVariant TF_Nota_Entrada_Detalhe_Novo::notaFechamento() const
{
    return NotaImportadaXML ? QVariant(SequenceNotaEntradaImportacao) : MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
}

// A stop: an error (or warning) box and a silent abort; unattended, the message as an exception.
void TF_Nota_Entrada_Detalhe_Novo::paraFechamento(const QString &mensagem, bool aviso)
{
    MessageBox(mensagem, aviso ? QStringLiteral("Aviso") : QStringLiteral("Erro"), MB_OK | (aviso ? MB_ICONWARNING : MB_ICONERROR));
    // Abort raises the VCL's silent exception, so nothing after a call to paraFechamento runs and
    // the callers need no return. Raised once the unit of work is open, it unwinds through that
    // unit, which is how a late stop takes the earlier writes back.
    Abort();
}

// Cuts the readable part out of the tax authority's answer for the refusal message.
// "1|x|CANCELADA" gives "CANCELADA"; a text that ends in a bar, or has none, gives an empty
// string.
QString TF_Nota_Entrada_Detalhe_Novo::TextoAposUltimaBarra(const QString &texto)
{
    const int barra = texto.lastIndexOf(QLatin1Char('|'));
    return barra < 0 ? QString() : texto.mid(barra + 1);
}

// Decides whether the reclassification webhook concerns this note. The joins are all inner ones,
// so a composed item counts only if both its original and its component material have a product,
// and its stock account and item type exist.
bool TF_Nota_Entrada_Detalhe_Novo::PossuiItemComposto(double sequencialNotaEntrada)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA_COMPOSTO C\n"
                                         "  JOIN NOVRA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_ITEM_ENTRADA = C.SEQUENCIAL_ITEM_ENTRADA\n"
                                         "  JOIN NOVRA_MAT.MATERIAL MO ON MO.ID_MATERIAL = C.ID_MATERIAL\n"
                                         "  JOIN NOVRA_MAT.MATERIAL MC ON MC.ID_MATERIAL = C.ID_MATERIAL_COMPONENTE\n"
                                         "  JOIN NOVRA_VEN.PRODUTO PO ON PO.ID_MATERIAL = MO.ID_MATERIAL\n"
                                         "  JOIN NOVRA_VEN.PRODUTO PC ON PC.ID_MATERIAL = MC.ID_MATERIAL\n"
                                         "  JOIN NOVRA_MAT.CONTA_CORRENTE_ESTOQUE E ON E.SEQUENCIAL_ESTOQUE = C.SEQUENCIAL_ESTOQUE\n"
                                         "  JOIN NOVRA_FIS.TIPO_ITEM_EFD T ON T.ID_TIPO_ITEM_EFD = MO.ID_TIPO_ITEM_EFD\n"
                                         " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    q->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(sequencialNotaEntrada);
    q->Open();
    // COUNT(*) without grouping returns one row even when nothing matches, so the field can be
    // read with no empty check.
    return q->Fields(0)->AsInteger() > 0;
}

// Looks for a finished inventory that bars the operation. The caller must pass exactly "Fechar" or
// "Reabrir", since the word picks the date rule and also goes into the message; other text returns
// false without a query. True means that the box was already shown and the caller only has to
// abort.
bool TF_Nota_Entrada_Detalhe_Novo::ExisteInventarioFinalizado(const QString &operacao)
{
    QString data;
    // Closing compares whole days, reopening is stricter on the day itself. With the base-date
    // parameter at 1 and a base of 10 March 15:00, a note entered on 10 March can be closed but
    // not reopened. With it at 0 and a count that ended on 10 March 15:00, a note entered and
    // created that day at 09:00 cannot be reopened, while one created at 16:00 can.
    if (operacao == QLatin1String("Fechar"))
        data = QStringLiteral("((NVL(PP.UTILIZA_DATA_BASE_INVENTARIO, 0) = 1 AND N.DATA_ENTRADA < TRUNC(I.DATA_BASE_ESTOQUE))\n"
                              "     OR (NVL(PP.UTILIZA_DATA_BASE_INVENTARIO, 0) = 0 AND N.DATA_ENTRADA < TRUNC(I.DATA_FIM_CONTAGEM)))");
    else if (operacao == QLatin1String("Reabrir"))
        data = QStringLiteral("((NVL(PP.UTILIZA_DATA_BASE_INVENTARIO, 0) = 1 AND N.DATA_ENTRADA <= I.DATA_BASE_ESTOQUE)\n"
                              "     OR (NVL(PP.UTILIZA_DATA_BASE_INVENTARIO, 0) = 0 AND N.DATA_ENTRADA < TRUNC(I.DATA_FIM_CONTAGEM))\n"
                              "     OR (NVL(PP.UTILIZA_DATA_BASE_INVENTARIO, 0) = 0 AND N.DATA_ENTRADA = TRUNC(N.DATA_CRIACAO)\n"
                              "         AND N.DATA_CRIACAO <= I.DATA_FIM_CONTAGEM))");
    else
        return false;
    // An inventory counts only if it is in situation 2, contains a product of one of the note's
    // items and lies in a warehouse of the note's company. The note's category must also have
    // ATUALIZA_ESTOQUE_ENTRADA = 'N'. DISTINCT is needed because several items of the note can
    // match the same inventory.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ DISTINCT I.ID_INVENTARIO FROM NOVRA_PCP.INVENTARIO I\n"
                                         "  JOIN NOVRA_PCP.INVENTARIO_PRODUTO IP ON IP.ID_INVENTARIO = I.ID_INVENTARIO\n"
                                         "  JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                                         "  JOIN NOVRA_MAT.MATERIAL M ON M.ID_MATERIAL = P.ID_MATERIAL\n"
                                         "  JOIN NOVRA_MAT.ITEM_ENTRADA IE ON IE.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
                                         "  JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = IE.SEQUENCIAL_NOTA_ENTRADA\n"
                                         "  JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
                                         "  JOIN NOVRA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
                                         "  JOIN NOVRA_PCP.PARAMETROS PP ON PP.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
                                         " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND I.SITUACAO = 2 AND C.ATUALIZA_ESTOQUE_ENTRADA = 'N'\n"
                                         "   AND ")
                          + data + QStringLiteral("\n ORDER BY I.ID_INVENTARIO"));
    q->ParamByName(QStringLiteral("NOTA"))->SetValue(notaFechamento());
    q->Open();
    if (q->IsEmpty())
        return false;
    // Several inventories may match; the message names the one with the lowest ID_INVENTARIO.
    const QString texto = QStringLiteral("Atenção! Não é possível ") + operacao + QStringLiteral(" a Nota pois existe o Inventário ")
                          + q->Fields(0)->AsString() + QStringLiteral(" finalizado com data posterior a data de Entrada da Nota.");
    // An import has nobody to answer a box, so the text travels to the importer as an exception
    // and the function does not return.
    if (NotaImportadaXML)
        throw Exception(texto);
    MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    return true;
}

// Bars a reopening when the note's entry date falls in a closed tax period. Both taxes are counted
// in one query, so that the user learns at once of every period to reopen. As with the inventory
// check, true means the message was already shown and an import gets an exception instead.
bool TF_Nota_Entrada_Detalhe_Novo::VerificaApuracaoFechada(double sequencialNotaEntrada)
{
    // One subquery template serves both taxes: %1 is the view that ties items to the tax, %2 the
    // table of periods and %3 the column read below. TRUNC drops the time of the entry date;
    // without it, a note entered on 31 January at 14:00 would fall after a DATA_FINAL of 31
    // January at midnight. A period with no DATA_FECHAMENTO is still open and does not count.
    const QString periodo = QStringLiteral("(SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA I\n"
                                           "   JOIN %1 V ON V.ID_ITEM_NOTA = I.SEQUENCIAL_ITEM_ENTRADA\n"
                                           "   JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
                                           "   JOIN %2 A ON A.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND A.DATA_FECHAMENTO IS NOT NULL\n"
                                           "        AND TRUNC(N.DATA_ENTRADA) BETWEEN A.DATA_INICIAL AND A.DATA_FINAL\n"
                                           "  WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND N.CODIGO_EMPRESA = :EMPRESA) %3");
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ ")
                          + periodo.arg(QStringLiteral("NOVRA_FIS.V_NOTA_ENTRADA_ICMS"), QStringLiteral("NOVRA_FIS.APURACAO_ICMS"),
                                        QStringLiteral("APURACAO_ICMS_IPI"))
                          + QStringLiteral(",\n       ")
                          + periodo.arg(QStringLiteral("NOVRA_FIS.V_NOTA_ENTRADA_PIS_COFINS"), QStringLiteral("NOVRA_FIS.APURACAO_PIS_COFINS"),
                                        QStringLiteral("APURACAO_PIS_COFINS"))
                          + QStringLiteral("\n  FROM DUAL"));
    q->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(sequencialNotaEntrada);
    q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(campo(MainTable, "CODIGO_EMPRESA")->Value());
    q->Open();
    const bool icms = q->FieldByName(QStringLiteral("APURACAO_ICMS_IPI"))->AsInteger() > 0;
    const bool pis = q->FieldByName(QStringLiteral("APURACAO_PIS_COFINS"))->AsInteger() > 0;
    QString texto;
    // The combined case has to be tested first, or a note with both periods closed would be told
    // of only one.
    if (icms && pis)
        texto = QStringLiteral("Não é possível reabrir a nota porque as Apurações ICMS/IPI e PIS/COFINS deste período já estão fechadas. "
                               "Por favor, reabra as apurações para prosseguir com a reabertura da Nota!");
    else if (icms)
        texto = QStringLiteral("Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. "
                               "Por favor, reabra a apuração para prosseguir com a reabertura da Nota!");
    else if (pis)
        texto = QStringLiteral("Não é possível reabrir a nota porque a Apuração PIS/COFINS deste período já está fechada. "
                               "Por favor, reabra a apuração para prosseguir com a reabertura da Nota!");
    else
        return false;
    if (NotaImportadaXML)
        throw Exception(texto);
    MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    return true;
}

// The return batches of the note's occurrence bulletins (through the outgoing invoices of the
// bulletins' orders) under key 80, marked as at the end of their process or cleared.
void TF_Nota_Entrada_Detalhe_Novo::marcaLotesDevolucao(bool fim)
{
    // A bulletin's order can have several outgoing invoices, and several bulletins can lead to the
    // same batch; DISTINCT keeps each batch once in the list.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ DISTINCT L.ID_LOTE_DEVOLUCAO FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
                                         "  JOIN NOVRA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO\n"
                                         "  JOIN NOVRA_VEN.LOTE_DEVOLUCAO L ON L.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA\n"
                                         " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
                                         " ORDER BY L.ID_LOTE_DEVOLUCAO"));
    q->ParamByName(QStringLiteral("NOTA"))->SetValue(notaFechamento());
    q->Open();
    // Without batches there is nothing to mark, and the list under key 80 stays as it was.
    if (q->IsEmpty())
        return;
    QVariantList lotes;
    for (q->First(); !q->Eof(); q->Next())
        lotes << q->Fields(0)->Value();
    // The list must be emptied before it is filled, because the update takes every number under
    // key 80. A reopening calls this method twice, so numbers may still be there from the first
    // call.
    LimpaClausulaIn(80);
    InsereClausulaIn(80, lotes);
    // Both texts pick the same rows, so marcaLotesDevolucao(false) undoes what
    // marcaLotesDevolucao(true) wrote for the same note.
    auto u = NovaConsulta(fim ? QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_VEN.LOTE_DEVOLUCAO SET DATA_FIM_PROCESSO = SYSDATE, USUARIO_FIM_PROCESSO = USER\n"
                                               " WHERE ID_LOTE_DEVOLUCAO IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 80)")
                              : QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_VEN.LOTE_DEVOLUCAO SET DATA_FIM_PROCESSO = NULL, USUARIO_FIM_PROCESSO = NULL\n"
                                               " WHERE ID_LOTE_DEVOLUCAO IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 80)"));
    u->ExecSQL();
}

// The payment-approval rule of a reopening: true when the note's titles went through an approval
// that forbids it.
bool TF_Nota_Entrada_Detalhe_Novo::titulosAprovados()
{
    LimpaClausulaIn(10);
    // Titles linked through the note's due dates take precedence; the titles that carry the note's
    // number themselves are used only when the note has no row in VENCIMENTOS_NOTA. Comparisons
    // with null are not true in SQL, so a title with no SITUACAO_APROVACAO or no ORIGEM is left
    // out. The outer join keeps titles without a kind, which then count as not needing approval.
    auto t = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_PAGAR, NVL(E.NECESSITA_APROVACAO, 0) NECESSITA_APROVACAO\n"
                                         "  FROM NOVRA_FIN.TITULO_PAGAR T\n"
                                         "  LEFT JOIN NOVRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                                         " WHERE (T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM NOVRA_MAT.VENCIMENTOS_NOTA V\n"
                                         "                                      WHERE V.SEQUENCIAL_NOTA_ENTRADA = :NOTA)\n"
                                         "        OR (T.SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
                                         "            AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = :NOTA)))\n"
                                         "   AND T.SITUACAO_APROVACAO <> 'C' AND T.ORIGEM NOT IN ('A', 'T')\n"
                                         " ORDER BY T.SEQUENCIAL_TITULO_PAGAR"));
    t->ParamByName(QStringLiteral("NOTA"))->SetValue(notaFechamento());
    t->Open();
    QVariantList titulos;
    bool necessita = false;
    for (t->First(); !t->Eof(); t->Next()) {
        titulos << t->Fields(0)->Value();
        // One title whose kind needs approval is enough to treat the whole note as needing it.
        necessita = necessita || t->Fields(1)->AsInteger() == 1;
    }
    bool aprovado = false;
    // With no titles the list stays empty and aprovado stays false, so no outcome below can bar
    // the reopening.
    if (!titulos.isEmpty()) {
        InsereClausulaIn(10, titulos);
        auto a = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR T\n"
                                             " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 10)\n"
                                             "   AND T.SITUACAO_APROVACAO IN ('V', 'A')"));
        a->Open();
        aprovado = a->Fields(0)->AsInteger() > 0;
    }
    // When titles are approved by the closing itself, their approval is no obstacle to reopening.
    if (Q_ParametrosFinanceiro->FieldByName(QStringLiteral("APROVA_TITULO_FECHAMENTO_NOTA"))->AsInteger() != 0)
        return false;
    const int criador = Q_ParametrosFinanceiro->FieldByName(QStringLiteral("PERMITE_APROVACAO_CRIADOR"))->AsInteger();
    // With the creator parameter at 0 and no kind that needs approval, an approved title alone
    // bars the reopening.
    if (criador == 0 && !necessita)
        return aprovado;
    // With the parameter at 1, the approval bars only users outside the approval hierarchy. A user
    // whose name matches an employee of type 'V' or 'A' in the hierarchy for the kind of at least
    // one of these titles gives a count above 0, hence false, and may reopen. A count of 0 gives
    // true.
    if (criador == 1 && necessita && aprovado) {
        auto h = NovaConsulta(QStringLiteral("SELECT /*DB#376*/ COUNT(*) FROM NOVRA_GER.ALCADA_HIERARQUIA H\n"
                                             "  JOIN NOVRA_GER.ALCADA A ON A.ID_ALCADA = H.ID_ALCADA\n"
                                             "  JOIN NOVRA_GER.TIPO_ALCADA TA ON TA.ID_TIPO_ALCADA = A.ID_TIPO_ALCADA\n"
                                             "  JOIN NOVRA_RH.FUNCIONARIO F ON F.ID_FUNCIONARIO = H.ID_FUNCIONARIO\n"
                                             "  JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_ESPECIE_TITULO = A.SEQUENCIAL_ESPECIE_TITULO\n"
                                             " WHERE UPPER(F.USERNAME) = UPPER(USER) AND H.TIPO IN ('V', 'A')\n"
                                             "   AND T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 10)"));
        h->Open();
        return h->Fields(0)->AsInteger() == 0;
    }
    // The remaining combinations allow the reopening: parameter 0 with a kind that needs approval,
    // parameter 1 without one, or parameter 1 with nothing approved yet.
    return false;
}

// A bulletin of the note without physical return whose reason breaks weight, under a company
// limit, and a material of the reception whose difference beyond its tolerance reaches 1.
bool TF_Nota_Entrada_Detalhe_Novo::divergenciaQuebraPeso()
{
    // Closed and opened again so that the limit read is that of the company now on the note, not
    // of the one it was last opened for.
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo(MainTable, "CODIGO_EMPRESA")->Value());
    Q_Parametros->Open();
    // A company without a parameter row, or with a limit of 0 or less, does not use this check.
    // The limit only switches it on; the size of the difference is judged by the last query.
    if (Q_Parametros->IsEmpty() || Q_Parametros->FieldByName(QStringLiteral("LIMITE_QUEBRA_PESO"))->AsFloat() <= 0)
        return false;
    // NVL on OPERACAO keeps bulletins where it is null; a plain <> 'R' would drop them.
    auto b = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
                                         "  JOIN NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA M ON M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = B.CODIGO_MOTIVO_DEVOLUCAO_VENDA\n"
                                         " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA AND NVL(B.OPERACAO, ' ') <> 'R'\n"
                                         "   AND NVL(B.GERA_RECEPCAO_FISICA, 0) = 0 AND M.QUEBRA_PESO = 1"));
    b->ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetValue(notaFechamento());
    b->Open();
    if (b->Fields(0)->AsInteger() == 0)
        return false;
    auto d = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM TABLE(NOVRA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(:SEQUENCIAL_NOTA)) PPL\n"
                                         " WHERE PPL.DIFERENCA_AJUSTE_MANUAL >= 1"));
    d->ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetValue(notaFechamento());
    d->Open();
    return d->Fields(0)->AsInteger() > 0;
}

// Shows the window modally, so it must not be called while a transaction is open.
// Verifica_Divergencia calls it directly only outside a closing; a closing calls it as its last
// step.
void TF_Nota_Entrada_Detalhe_Novo::mostraDivergencias()
{
    F_Consulta_Divergencia_Detalhe_Novo->Abre(notaFechamento());
    F_Consulta_Divergencia_Detalhe_Novo->ShowModal();
}

void TF_Nota_Entrada_Detalhe_Novo::validarNota()
{
    executa(QStringLiteral("BEGIN NOVRA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:SEQUENCIAL_NOTA); END;"), notaFechamento());
}

// Has the database validate the note, counts the divergences left pending and turns the counts
// into the situation on the record. It only sets the fields: the caller still has to save. On a
// closing, that save is the Grava of b_conferir_notaClick.
void TF_Nota_Entrada_Detalhe_Novo::Verifica_Divergencia()
{
    TDataSet *n = MainTable;
    const QVariant nota = notaFechamento();
    // Must come before the count, which reads the divergences as they stand after the validation.
    validarNota();
    executa(QStringLiteral("BEGIN NOVRA.PKG_RPL.ENABLE_REPLICATION_MODE; NOVRA_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO(:SEQUENCIAL_NOTA); "
                           "NOVRA.PKG_RPL.DISABLE_REPLICATION_MODE; END;"),
            nota);
    // Type 'O' divergences are mandatory and type 'A' ones are warnings. Those in situation 'R'
    // are left out of both counts, so they no longer hold the note back.
    auto c = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/\n"
                                         "       (SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA D WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
                                         "           AND D.TIPO = 'O' AND D.SITUACAO <> 'R') OBRIGATORIAS,\n"
                                         "       (SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA D WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
                                         "           AND D.TIPO = 'A' AND D.SITUACAO <> 'R') ADVERTENCIAS\n"
                                         "  FROM DUAL"));
    c->ParamByName(QStringLiteral("NOTA"))->SetValue(nota);
    c->Open();
    const int obrigatorias = c->FieldByName(QStringLiteral("OBRIGATORIAS"))->AsInteger();
    int advertencias = c->FieldByName(QStringLiteral("ADVERTENCIAS"))->AsInteger();
    // Only imported notes have their average cost updated here. A failure does not stop the
    // closing but counts as one more warning: with no other divergence the note ends in V instead
    // of F, while with a mandatory one it ends in D all the same.
    if (campo(n, "IMPORTADA")->AsInteger() == 1) {
        try {
            atualizaDadosCustoMedioUnitario();
        } catch (const std::exception &) {
            ++advertencias;  // the average cost is looked at again when the warning is written off
        }
    }
    if (!editando(n))
        n->Edit();
    // Mandatory divergences outrank warnings: 1 mandatory and 3 warnings give D, 0 and 3 give V,
    // and only 0 and 0 close the note.
    if (obrigatorias > 0) {
        campo(n, "SITUACAO")->SetAsString(QStringLiteral("D"));
        campo(n, "DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("DIVERGÊNCIAS"));
    } else if (advertencias > 0) {
        campo(n, "SITUACAO")->SetAsString(QStringLiteral("V"));
        campo(n, "DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("ADVERTÊNCIAS"));
    } else {
        campo(n, "SITUACAO")->SetAsString(QStringLiteral("F"));
        campo(n, "DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("FECHADA"));
        // Only a note that really closes asks for the webhook; one that ends in D or V keeps the
        // "N" set at the start of the click.
        EnviaWebHooks = QStringLiteral("S");
    }
    // An import only gets a flag to report. During a closing the window is put off through
    // m_mostraDivergencias until the unit of work is confirmed. In other cases it opens at once.
    if (obrigatorias > 0 || advertencias > 0) {
        if (NotaImportadaXML)
            encontrouDivergencia = true;
        else if (m_fechando)
            m_mostraDivergencias = true;
        else
            mostraDivergencias();
    }
    // Writing off from here is offered only for warnings, and the reopening buttons stay off
    // because the validation has just been redone.
    const bool v = situacao() == QLatin1String("V");
    b_baixar->setEnabled(v);
    b_reabrir->setEnabled(false);
    BaixarDivergencias1->setEnabled(v);
    ReabrirDivergencias1->setEnabled(false);
}

// Called by the save's commit hook on every save, so it has to work out by itself whether there is
// something to post. An exception here makes the save fail, and with it the whole closing or
// reopening.
void TF_Nota_Entrada_Detalhe_Novo::EnviaWebhookReclassificacaoNota(bool exclusao)
{
    // A post needs both marks: the operation, "I" for a closing or "D" for a reopening, and
    // EnviaWebHooks at "S". A deletion or an ordinary save of the form has to leave here.
    if (exclusao || (Tipo_Operacao != QLatin1String("I") && Tipo_Operacao != QLatin1String("D")) || EnviaWebHooks != QLatin1String("S"))
        return;
    const QVariant nota = notaFechamento();
    if (!PossuiItemComposto(nota.toDouble()))
        return;
    {
        // Asked on a connection of its own: read inside the save's transaction, the integration
        // tables would stay locked against the post's log.
        TConexao conexao;
        if (!conexao.RecursoHabilitado(QStringLiteral("BrelvanaWebhooks"), QStringLiteral("Reclassificacao")))
            return;
    }
    EnviaReclassificacaoWebHooks(QString::number(nota.toLongLong()), Tipo_Operacao, QStringLiteral("NF"));
    // Used up by the post, so the next save from the same form does not send the note again. If
    // the post throws, this line is not reached and the handler of the failed save clears the mark
    // instead.
    EnviaWebHooks = QStringLiteral("N");
}

// Closes or reopens the note. The checks that only read come first, then the user's pending edits
// are saved, and only then does the unit of work open around the operation's own writes. Either
// branch just prepares the record; the single Grava near the end stores it and fires the webhook.
void TF_Nota_Entrada_Detalhe_Novo::b_conferir_notaClick(QObject *)
{
    TDataSet *n = MainTable;
    const TWaitCursor espera;
    // Cleared before anything can be saved: the Grava of pending edits below also fires the commit
    // hook, and a mark left from an earlier click would post the webhook too early.
    Tipo_Operacao = QStringLiteral("N");
    EnviaWebHooks = QStringLiteral("N");
    m_mostraDivergencias = false;
    // The button's caption is the switch between the two operations and is compared with its
    // accelerator sign. Any other text, such as "&Reabrir Nota", takes the reopening branch, so
    // changing the caption elsewhere changes what this click does.
    const bool fechar = b_conferir_nota->Caption() == QLatin1String("&Fechar Nota");
    const QVariant nota = notaFechamento();
    const QString chave = campo(n, "CHAVE_ACESSO_NFE")->AsString();
    const QString especie = campo(n, "ESPECIE")->AsString().toUpper();

    // The key at the tax authority: read here, the acknowledgement written inside the unit below.
    bool registraCiencia = false;
    // The key is checked only when closing an imported note, and only with the configuration at 1.
    if (fechar && campo(n, "IMPORTADA")->AsInteger() == 1 && ValorConfiguracao(QStringLiteral("VALIDA_SITUACAO_NE_FECHAMENTO")).toInt() == 1) {
        auto s = NovaConsulta(QStringLiteral("SELECT novra_fis.pkg_mde.fn_situacao_chave(:pn_cod_empresa, :pv_tipo_consulta,:pv_chave) vv_retorno FROM DUAL"));
        s->ParamByName(QStringLiteral("pn_cod_empresa"))->SetAsString(campo(n, "CODIGO_EMPRESA")->AsString());
        s->ParamByName(QStringLiteral("pv_tipo_consulta"))->SetAsString(especie);
        s->ParamByName(QStringLiteral("pv_chave"))->SetAsString(chave);
        s->Open();
        const QString retorno = s->Fields(0)->AsString();
        // The answer is free text and the word may stand anywhere in it. For "1|CANCELADA" the
        // note is refused and the message ends in "CANCELADA!".
        if (!retorno.contains(QLatin1String("AUTORIZADA"))) {
            const QString recusa = QStringLiteral("Nota de Entrada ") + campo(n, "NOTA_ENTRADA")->AsString() + QStringLiteral(", Chave de Acesso ") + chave
                                   + QStringLiteral(" não pode ser fechada, pois encontra-se com a situação na sefaz de: ") + TextoAposUltimaBarra(retorno)
                                   + QStringLiteral("!");
            // The import learns of this stop, and only of this one, as its failure.
            if (NotaImportadaXML)
                throw Exception(recusa);
            paraFechamento(recusa);
        }
        auto h = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = :CHAVE AND EVENTO = '1'"));
        h->ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
        h->Open();
        // The acknowledgement is sent only if the key's history has no event '1' yet, so closing a
        // note again after a reopening does not repeat one already on record.
        registraCiencia = h->Fields(0)->AsInteger() == 0;
    }
    // In Qt, isHidden tells whether the widget itself was hidden, not whether it is on screen. The
    // test therefore also works for an import, whose form is never shown; isVisible would be false
    // there. An import notes the divergence and goes on, while a user is stopped.
    if (fechar && !GrBoletim->isHidden() && divergenciaQuebraPeso()) {
        const QString texto = QStringLiteral("Existe divergência, por favor verificar na aba conferência, detalhes da recepção física (Diferença)!");
        if (NotaImportadaXML)
            encontrouDivergencia = true;
        else
            paraFechamento(texto);
    }
    if (!campo(n, "IMPORTACAO_BRELVANA_API")->IsNull())
        paraFechamento(QStringLiteral("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! "
                                      "Para manutenção utilizar o cadastro de Manutenção Nota Entrada! "));
    ValidaRegraFinanceiraBO();
    // An import may go on without the issue date; a user may not.
    if (campo(n, "DATA_EMISSAO")->IsNull() && !NotaImportadaXML)
        paraFechamento(QStringLiteral("Data de Emissão deve ser preenchida! "));
    // Saves what the user had typed before the unit opens, so a later stop takes back the closing
    // but not these edits. The record then goes back into edit for the changes below.
    if (editando(n)) {
        Grava();
        n->Edit();
    }

    // Puts m_fechando back to false however the method ends, including by Abort or another
    // exception. Left at true, it would make a later Verifica_Divergencia outside a closing put
    // off its window, with nobody to open it.
    struct Andamento {
        bool &f;
        ~Andamento() { f = false; }
    } andamento{m_fechando};
    m_fechando = true;
    // From here on, leaving without confirma drops the writes. The stops below can therefore stand
    // after statements that have already run.
    UnidadeTrabalho unidade(MainTable->database(), kUnidade);
    if (registraCiencia) {
        // The importer's transaction, or this unit, holds it: the block commits nothing itself.
        auto m = NovaConsulta(QStringLiteral("BEGIN Novra_fis.pkg_mde.manifesto_mde_individual(pv_manifesto_tipo => :pv_manifesto_tipo, "
                                             "pv_tipo_consulta => :pv_tipo_consulta, pv_chave => :pv_chave, pv_codigo_empresa => :pv_codigo_empresa, "
                                             "pv_justificativa => :pv_justificativa); END;"));
        m->ParamByName(QStringLiteral("pv_manifesto_tipo"))->SetAsString(QStringLiteral("1"));
        m->ParamByName(QStringLiteral("pv_tipo_consulta"))->SetAsString(especie);
        m->ParamByName(QStringLiteral("pv_chave"))->SetAsString(chave);
        m->ParamByName(QStringLiteral("pv_codigo_empresa"))->SetAsString(campo(n, "CODIGO_EMPRESA")->AsString());
        m->ParamByName(QStringLiteral("pv_justificativa"))->SetAsString(QString());
        m->ExecSQL();
    }
    // Whether or not the taxes tab was ever opened (its "Processar" is enabled by it).
    if (campo(n, "IMPORTADA")->AsInteger() == 1)
        GeraTributacao();
    if (campo(n, "ORIGEM")->AsString() == QLatin1String("A"))
        paraFechamento(QStringLiteral("Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser reaberta. Por favor Verifique."), true);

    // A note can be tied to several returns; only the first by ID_ENTRADA_NOTA_DEVOLUCAO is looked
    // at.
    auto dev = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NF.SITUACAO FROM NOVRA_MAT.ENTRADA_NOTA_DEVOLUCAO E\n"
                                           "  JOIN NOVRA_MAT.NOTA_DEVOLUCAO D ON D.SEQUENCIAL_NOTA_DEVOLUCAO = E.SEQUENCIAL_NOTA_DEVOLUCAO\n"
                                           "  JOIN NOVRA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA\n"
                                           "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL\n"
                                           " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY E.ID_ENTRADA_NOTA_DEVOLUCAO"));
    dev->ParamByName(QStringLiteral("NOTA"))->SetValue(nota);
    dev->Open();
    if (!dev->IsEmpty()) {
        const QString s = dev->Fields(0)->AsString();
        // A return whose invoice is not in situation 'C' blocks the reopening of a closed note.
        // For a note that is not in F it changes nothing.
        if (s != QLatin1String("C") && situacao() == QLatin1String("F"))
            paraFechamento(QStringLiteral("Atenção! Não é possivel reabrir a Nota, pois a mesma esta vinculada a uma Nota de Devolução. \r\nPor favor, verifique!"),
                           true);
        if (s == QLatin1String("C")) {
            if (!editando(n))
                n->Edit();
            // With the return's invoice in situation 'C', the note stops counting as imported.
            // Verifica_Divergencia reads this field later, so the same closing already skips the
            // average cost update.
            campo(n, "IMPORTADA")->SetAsInteger(0);
        }
    }
    // Runs for both operations; the reopening branch clears the same batches again further down.
    marcaLotesDevolucao(true);

    // Has to be taken before either branch changes the situation, since it is what the failed save
    // puts back on screen.
    SituacaoNota guardada;
    guardada.guarda(n);
    if (!fechar) {
        // The periods are looked up only if no inventory bars the reopening, so the user sees one
        // box at most. Both functions have shown their message by now, which is why a silent Abort
        // is enough.
        if (ExisteInventarioFinalizado(QStringLiteral("Reabrir")) || VerificaApuracaoFechada(nota.toDouble()))
            Abort();
        // Takes out of the titles the items' text that Verifica_Divergencia had added on closing.
        executa(QStringLiteral("BEGIN NOVRA.PKG_RPL.ENABLE_REPLICATION_MODE; NOVRA_FIN.PKG_TITULO_PAGAR.APAGAR_ITENS_OBS_TITULO(:SEQUENCIAL_NOTA); "
                               "NOVRA.PKG_RPL.DISABLE_REPLICATION_MODE; END;"),
                nota);
        marcaLotesDevolucao(false);
        auto r = NovaConsulta(QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_VEN.RECEPCAO_PRODUTO SET DATA_FIM_PROCESSO = NULL, USUARIO_FIM_PROCESSO = NULL\n"
                                             " WHERE NUMERO_NOTA_ENTRADA = :NUMERO AND SERIE = :SERIE"));
        r->ParamByName(QStringLiteral("NUMERO"))->SetValue(campo(n, "NOTA_ENTRADA")->Value());
        r->ParamByName(QStringLiteral("SERIE"))->SetValue(campo(n, "SERIE")->Value());
        r->ExecSQL();
        NovaConsulta(QStringLiteral("BEGIN NOVRA.PKG_RPL.DISABLE_REPLICATION_MODE; END;"))->ExecSQL();
        // Opened afresh for the note's own company and entry date, because titulosAprovados reads
        // its parameters from this query.
        Q_ParametrosFinanceiro->Close();
        Q_ParametrosFinanceiro->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo(n, "CODIGO_EMPRESA")->Value());
        Q_ParametrosFinanceiro->ParamByName(QStringLiteral("DATA_ENTRADA"))->SetValue(campo(n, "DATA_ENTRADA")->Value());
        Q_ParametrosFinanceiro->Open();
        const QString origem = campo(n, "ORIGEM")->AsString();
        // titulosAprovados stands last so that its queries and its list under key 10 run only when
        // payment approval is configured and the note's origin is M, D or R. A stop here also
        // takes back the batches, titles and receptions changed above.
        if (ValorConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1
            && (origem == QLatin1String("M") || origem == QLatin1String("D") || origem == QLatin1String("R")) && titulosAprovados())
            paraFechamento(kTitulosAprovados);
        if (!editando(n))
            n->Edit();
        campo(n, "SITUACAO")->SetAsString(QStringLiteral("A"));
        campo(n, "DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("Aberta"));
        // The earlier write-off belonged to the closing being undone; without this, the open note
        // would still show who wrote its divergences off and why.
        for (const char *c : {"USUARIO_BAIXA_DIVERGENCIA", "DATA_BAIXA_DIVERGENCIA", "JUSTIFICATIVA_BAIXA_DIVERGEN"})
            campo(n, c)->Clear();
        // Set only after the last check, so the save below posts the webhook as a reopening.
        Tipo_Operacao = QStringLiteral("D");
        EnviaWebHooks = QStringLiteral("S");
    } else {
        if (ExisteInventarioFinalizado(QStringLiteral("Fechar")))
            Abort();
        Verifica_Divergencia();
        // Set whatever situation the note ended in; a note in D or V still posts nothing, because
        // EnviaWebHooks stayed at "N".
        Tipo_Operacao = QStringLiteral("I");
    }

    try {
        // Stores the note and runs the commit hook, so an error from the webhook lands in the
        // handler below like an error from the save.
        Grava();
    } catch (...) {
        // The unit goes back with the save; the note on screen gets its values back, in edit.
        EnviaWebHooks = QStringLiteral("N");
        m_mostraDivergencias = false;
        // The database goes back first and the record on screen after it, so both show the state
        // from before the click. The rethrow then passes on the original error.
        unidade.desfaz();
        guardada.devolve(n);
        throw;
    }
    // Everything below is screen work and must stay after this line, so that no transaction is
    // open while controls reload or the window waits.
    unidade.confirma();
    if (!editando(n))
        n->Edit();

    const QString s = situacao();
    // Only F, C, R and O lock the screen. A note that ended in D or V remains editable so its
    // divergences can be dealt with, as does one just reopened, which is in A.
    const bool ativa = s != QLatin1String("F") && s != QLatin1String("C") && s != QLatin1String("R") && s != QLatin1String("O");
    ativaDesativaTela(ativa);
    // The titles are read again only if their tab is the one on view.
    if (PageControl1->ActivePage() == TabSheetCusto)
        reabreNaNota(Q_Titulo_Pagar);
    if (!GrRecepcaoFisica->isHidden())
        abreRecepcaoFisica();
    controlaBotoesTitulosPagar();  // "Fin&anceiro"
    // Set again here because Verifica_Divergencia runs only on a closing; after a reopening the
    // situation is A and the button goes off.
    b_baixar->setEnabled(s == QLatin1String("D") || s == QLatin1String("V"));
    ExibePainelChaveAcesso();
    ConfiguraTransporte();
    // The window that the closing put off. The mark is cleared before it opens, so an exception
    // from the window cannot leave it set.
    if (m_mostraDivergencias) {
        m_mostraDivergencias = false;
        mostraDivergencias();
    }
}
