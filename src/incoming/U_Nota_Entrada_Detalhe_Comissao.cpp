// The commission closings an incoming invoice pays: a representative's closed sales commission
// (NOVRA_FIN.CONTA_CORRENTE_AGENTE) or an entity's closed purchase commission or purchase freight
// (NOVRA_VEN.CONTA_CORRENTE_ENTIDADE), each paid by one invoice only.
#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>

namespace {

using nota_entrada::campo;
using nota_entrada::editando;

// The closings' entries: closed, created from the configured start (its day for the lookup, its
// very time for the exit) and held by no other incoming invoice. `entidade` is the entry's
// entity column; the lookup narrows it to the supplier's entity, the exit tells it apart.
struct Fechamento {
    // The pieces are joined as plain text, so each must fit the next: `tabelas` opens with FROM,
    // `condicoes` with WHERE and ends in a line break, and callers add their own AND after it.
    // `colunas` serves the lookup alone; the exit selects a count instead.
    QString colunas, tabelas, condicoes, entidade;
};

// With `exato` false the start is cut to midnight, with true it keeps its hour. For a start of 10
// March 14:00, an entry created on 10 March at 09:00 is offered by the lookup but not found by the
// exit, while one created at 15:00 passes both.
Fechamento fechamentoVenda(bool exato)
{
    // The start is compared inside an EXISTS over the configuration, so a null start makes the
    // comparison unknown and no closing qualifies.
    const QString inicio = exato ? QStringLiteral("G.INICIO_FECHAMENTO_COMISSAO") : QStringLiteral("TRUNC(G.INICIO_FECHAMENTO_COMISSAO)");
    // The NOT EXISTS leaves out the note being edited; without that, a stored note would find its
    // own closing already taken when it is checked again. The four strings fill the struct by
    // position, so their order must follow its declaration.
    return {QStringLiteral("C.CODIGO_REPRESENTANTE \"Código Representante\", R.NOME_FANTASIA \"Nome Fantasia\", C.VALOR \"Valor\", "
                           "C.ID_CONTA_CORRENTE_AGENTE \"Código Fechamento Comissão\""),
            QStringLiteral("  FROM NOVRA_FIN.CONTA_CORRENTE_AGENTE C\n"
                           "  JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = C.CODIGO_REPRESENTANTE\n"),
            QStringLiteral(" WHERE C.ID_HISTORICO_CALCULO_COMISSAO IS NOT NULL\n"
                           "   AND EXISTS (SELECT 1 FROM NOVRA.CONFIG_NOVRA G WHERE C.DATA_CRIACAO >= %1)\n"
                           "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA N WHERE N.ID_CONTA_CORRENTE_AGENTE = C.ID_CONTA_CORRENTE_AGENTE\n"
                           "                      AND N.SEQUENCIAL_NOTA_ENTRADA <> :SEQUENCIAL_NOTA_ENTRADA)\n")
                .arg(inicio),
            QStringLiteral("R.ID_ENTIDADE")};
}

// Purchase commission and purchase freight share this text and differ only in the :TIPO bind. An
// entry counts only while it has no payable title and its kind generates none. The entity is on
// the entry itself, whereas the sales side reaches it through the representative.
Fechamento fechamentoCompra(bool exato)
{
    const QString inicio = exato ? QStringLiteral("G.INI_FECHAMENTO_COMISSAO_COMPRA") : QStringLiteral("TRUNC(G.INI_FECHAMENTO_COMISSAO_COMPRA)");
    return {QStringLiteral("E.CODIGO_ENTIDADE \"Código Entidade\", E.FANTASIA \"Nome Fantasia\", C.VALOR \"Valor\", "
                           "C.ID_CONTA_CORRENTE_ENTIDADE \"Código Fechamento Comissão\""),
            QStringLiteral("  FROM NOVRA_VEN.CONTA_CORRENTE_ENTIDADE C\n"
                           "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                           "  JOIN NOVRA_FIN.ESPECIE_COMISSAO S ON S.SEQUENCIAL_ESPECIE_COMISSAO = C.SEQUENCIAL_ESPECIE_COMISSAO\n"),
            QStringLiteral(" WHERE C.TIPO = :TIPO AND S.GERAR_TITULO = 0 AND C.SEQUENCIAL_TITULO_PAGAR IS NULL\n"
                           "   AND (C.ID_HISTORICO_COMISSAO_ENTIDADE IS NOT NULL OR C.ORIGEM = 'E')\n"
                           "   AND EXISTS (SELECT 1 FROM NOVRA.CONFIG_NOVRA G WHERE C.DATA_CRIACAO >= %1)\n"
                           "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA N WHERE N.ID_CONTA_CORRENTE_ENTIDADE = C.ID_CONTA_CORRENTE_ENTIDADE\n"
                           "                      AND N.SEQUENCIAL_NOTA_ENTRADA <> :SEQUENCIAL_NOTA_ENTRADA)\n")
                .arg(inicio),
            QStringLiteral("C.ID_ENTIDADE")};
}

// A note not stored yet holds nothing: every other note's hold counts.
QVariant sequencialNota(TDataSet *nota)
{
    // A null here would make `N.SEQUENCIAL_NOTA_ENTRADA <> :SEQUENCIAL_NOTA_ENTRADA` unknown for
    // each row, and closings held by other notes would look free. With -1 the comparison holds for
    // the stored notes, so their holds are seen.
    const QVariant v = campo(nota, "SEQUENCIAL_NOTA_ENTRADA")->Value();
    return v.isNull() ? QVariant(-1) : v;
}

// Binds shared by the lookup and the exit check, so both see the same note and supplier. The exit
// adds its own :ID.
QVariantMap binds(TDataSet *nota, const QString &tipo)
{
    QVariantMap b{{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencialNota(nota)},
                  {QStringLiteral("CODIGO_FORNECEDOR"), campo(nota, "CODIGO_FORNECEDOR")->Value()}};
    // The sales text has no :TIPO parameter; its callers pass an empty `tipo` and the bind is left
    // out.
    if (!tipo.isEmpty())
        b.insert(QStringLiteral("TIPO"), tipo);
    return b;
}

// The lookup's choice, Null when none.
QVariant escolheFechamento(TDataSet *nota, const Fechamento &f, const QString &tipo, const QString &ordem)
{
    // The supplier is turned into its entity and the entries are narrowed to that entity, so a
    // closing is offered whichever of the entity's supplier codes the note carries. The subquery
    // must give a single row, which relies on CODIGO_FORNECEDOR being unique.
    return PesquisaGlobal5(QStringLiteral("SELECT /*PRG #1754*/ ") + f.colunas + QLatin1Char('\n') + f.tabelas + f.condicoes
                               + QStringLiteral("   AND ") + f.entidade
                               + QStringLiteral(" = (SELECT F.ID_ENTIDADE FROM NOVRA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR)\n")
                               + QStringLiteral(" ORDER BY ") + ordem,
                           binds(nota, tipo), 4, 1, 2, pgWordSearch);
}

// A missing entry and another supplier's entry are kept apart because the exits show a different
// message for each.
enum class Conferencia { valido, inexistente, outroFornecedor };

// The typed entry under the exit's conditions; it belongs to the note's supplier when any supplier
// code of its entity is the note's (an entity may have several supplier codes).
Conferencia confereFechamento(TDataSet *nota, const Fechamento &f, const QString &tipo, const QVariant &id, const QString &chave)
{
    // The supplier test is a selected count, not a condition, so an entry of another supplier
    // still returns its row. If an entity has supplier codes 7 and 9, a note with 9 counts 1 and
    // is `valido`; a note with 12 counts 0 and is `outroFornecedor`; no row at all is
    // `inexistente`.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ (SELECT COUNT(*) FROM NOVRA_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = ") + f.entidade
                          + QStringLiteral(" AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR) DO_FORNECEDOR\n") + f.tabelas + f.condicoes
                          + QStringLiteral("   AND ") + chave + QStringLiteral(" = :ID"));
    const QVariantMap b = binds(nota, tipo);
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->ParamByName(QStringLiteral("ID"))->SetValue(id);
    q->Open();
    if (q->Eof())
        return Conferencia::inexistente;
    return q->Fields(0)->AsInteger() > 0 ? Conferencia::valido : Conferencia::outroFornecedor;
}

// Text made only of spaces counts as empty, so it neither satisfies the supplier requirement nor
// starts a check of the closing.
bool vazio(TField *f) { return f->IsNull() || f->AsString().trimmed().isEmpty(); }

// The lookup button beside the group's edit.
TSpeedButton *lupaAoLado(QWidget *grupo, TDBEdit *edit, const char *nome)
{
    auto *b = new TSpeedButton(grupo, QStringLiteral("..."));
    b->setObjectName(QString::fromLatin1(nome));
    // In a grid the button goes to row 0, in the column after the last: with three columns (0 to
    // 2) it lands in column 3. Any other layout simply appends it.
    if (auto *g = qobject_cast<QGridLayout *>(grupo->layout()))
        g->addWidget(b, 0, g->columnCount());
    else if (grupo->layout())
        grupo->layout()->addWidget(b);
    // The edit may be null when the form has no control of that name; the button is still built,
    // only without its F3 link.
    if (edit)
        nota_entrada::lupaNoF3(edit, b);
    return b;
}

}  // namespace

// Runs once the two groups exist, since both are used without a test. The edits are looked up by
// object name before the buttons are made, because each button is tied to its edit; a missing edit
// only loses its exit check.
void TF_Nota_Entrada_Detalhe_Novo::montaComissao()
{
    DBContaCorrente = pnComissaoVenda->findChild<TDBEdit *>(QStringLiteral("DBEdtComissaoVenda"));
    DBE_ComissaoEntidade = GrComissaoCompra->findChild<TDBEdit *>(QStringLiteral("DBEdtComissaoCompra"));
    SbtContaCorrente = lupaAoLado(pnComissaoVenda, DBContaCorrente, "SbtContaCorrente");
    b_comissaoentidade = lupaAoLado(GrComissaoCompra, DBE_ComissaoEntidade, "b_comissaoentidade");
    SbtContaCorrente->OnClick = [this](QObject *s) { SbtContaCorrenteClick(s); };
    b_comissaoentidade->OnClick = [this](QObject *s) { b_comissaoentidadeClick(s); };
    if (DBContaCorrente)
        DBContaCorrente->OnExit = [this](QObject *s) { DBContaCorrenteExit(s); };
    if (DBE_ComissaoEntidade)
        DBE_ComissaoEntidade->OnExit = [this](QObject *s) { DBE_ComissaoEntidadeExit(s); };
    for (TDBEdit *e : {DBEdit1, DBEdtCNPJPessoa})
        e->OnChange = [this](QObject *s) { DBEdit1Change(s); };
}

// Both lookups need the note's supplier first.
bool TF_Nota_Entrada_Detalhe_Novo::fornecedorParaComissao()
{
    if (!vazio(campo(MainTable, "CODIGO_FORNECEDOR")))
        return true;
    MessageBox(QStringLiteral("Informe o Fornecedor!"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
    // Qt gives focus only to an enabled, visible widget, so a locked or hidden supplier edit is
    // left alone and the message stands by itself.
    if (DBEdit1->isEnabled() && DBEdit1->isVisible())
        DBEdit1->setFocus();
    return false;
}

void TF_Nota_Entrada_Detalhe_Novo::SbtContaCorrenteClick(QObject *)
{
    // The table and its edit state are tested before the supplier, so a note that is only being
    // viewed never brings up the supplier message.
    if (!MainTable || !editando(MainTable) || !fornecedorParaComissao() || !valida_comissao)
        return;
    const QVariant v = escolheFechamento(MainTable, fechamentoVenda(false), QString(), QStringLiteral("C.ID_CONTA_CORRENTE_AGENTE"));
    if (v.isNull())
        return;
    campo(MainTable, "ID_CONTA_CORRENTE_AGENTE")->SetValue(v);
    // The choice goes through the same check as a typed code, because the lookup compares the
    // start by day and the exit by time. A refused choice is therefore cleared and aborted as
    // well.
    DBContaCorrenteExit(SbtContaCorrente);
}

void TF_Nota_Entrada_Detalhe_Novo::DBContaCorrenteExit(QObject *)
{
    if (!MainTable || !editando(MainTable) || !valida_comissao)
        return;
    TField *f = campo(MainTable, "ID_CONTA_CORRENTE_AGENTE");
    // An empty closing is accepted here: this check never makes the field mandatory.
    if (vazio(f))
        return;
    const Conferencia c = confereFechamento(MainTable, fechamentoVenda(true), QString(), f->Value(), QStringLiteral("C.ID_CONTA_CORRENTE_AGENTE"));
    if (c == Conferencia::valido)
        return;
    MessageBox(c == Conferencia::inexistente ? QStringLiteral("Comissão de Fechamento inválida ou não foi fechada a comissão!")
                                             : QStringLiteral("Fornecedor informado na nota diferente do representante informado no fechamento da comissão!"),
               QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
    // The value is cleared before focus returns to the edit; otherwise each attempt to leave it
    // would run into the same refusal. The abort then stops whatever the exit was leading to.
    f->Clear();
    if (DBContaCorrente && DBContaCorrente->isVisible())
        DBContaCorrente->setFocus();
    Abort();
}

void TF_Nota_Entrada_Detalhe_Novo::b_comissaoentidadeClick(QObject *)
{
    if (!MainTable || !editando(MainTable) || !fornecedorParaComissao() || !(valida_comissao_compra || valida_fechamento_frete_compra))
        return;
    // Commission takes precedence: with both flags on, the type is CG, and FG is used only when
    // the freight flag stands alone. The exit check makes the same choice, so the two must change
    // together.
    const QVariant v = escolheFechamento(MainTable, fechamentoCompra(false), valida_comissao_compra ? QStringLiteral("CG") : QStringLiteral("FG"),
                                         QStringLiteral("C.ID_CONTA_CORRENTE_ENTIDADE"));
    if (v.isNull())
        return;
    campo(MainTable, "ID_CONTA_CORRENTE_ENTIDADE")->SetValue(v);
    DBE_ComissaoEntidadeExit(b_comissaoentidade);
}

void TF_Nota_Entrada_Detalhe_Novo::DBE_ComissaoEntidadeExit(QObject *)
{
    if (!MainTable || !editando(MainTable) || !(valida_comissao_compra || valida_fechamento_frete_compra))
        return;
    TField *f = campo(MainTable, "ID_CONTA_CORRENTE_ENTIDADE");
    if (vazio(f))
        return;
    const bool comissao = valida_comissao_compra;
    const Conferencia c = confereFechamento(MainTable, fechamentoCompra(true), comissao ? QStringLiteral("CG") : QStringLiteral("FG"), f->Value(),
                                            QStringLiteral("C.ID_CONTA_CORRENTE_ENTIDADE"));
    if (c == Conferencia::valido)
        return;
    const QString cr = QStringLiteral("\r");
    // The check cannot tell which condition excluded the entry, so the message lists the
    // candidates: not closed, held by another note, the configured start, or a kind that generates
    // a title. A new condition in `fechamentoCompra` belongs in this list too.
    MessageBox(c == Conferencia::inexistente
                   ? QStringLiteral("Código de Fechamento não Localizado!") + cr + QStringLiteral("Verifique se ")
                         + (comissao ? QStringLiteral("a Comissão Compra foi fechada ou ") : QStringLiteral("o Frete Compra foi fechado ou ")) + cr
                         + QStringLiteral("Se este fechamento já foi relacionado a um outra Nota Entrada ou ") + cr
                         + QStringLiteral("Se está setado a Data de Início do Processo de Fechamento de ")
                         + (comissao ? QStringLiteral("Comissão de Compra") : QStringLiteral("Frete Compra")) + QStringLiteral(" no Config do Sistema ou ")
                         + cr + QStringLiteral("Se a Espécie de Comissão de Fechamento está configurada para gerar título a pagar!")
                   : QStringLiteral("Fornecedor informado na nota diferente da entidade informada no fechamento da comissão!"),
               QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
    f->Clear();
    if (DBE_ComissaoEntidade && DBE_ComissaoEntidade->isVisible())
        DBE_ComissaoEntidade->setFocus();
    Abort();
}

// Another supplier typed in the code edit undoes the closing chosen for the former one; the CNPJ
// edit, which also fills the code, clears nothing.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Change(QObject *)
{
    // Testing the active control separates typing from values set by code: loading a note or
    // filling the supplier from the CNPJ also changes the edit, and must not drop a stored
    // closing.
    if (!MainTable || !editando(MainTable) || ActiveControl() != DBEdit1)
        return;
    TField *agente = campo(MainTable, "ID_CONTA_CORRENTE_AGENTE");
    // A closing is dropped only while its own check is switched on, and a field already null is
    // not written again.
    if (valida_comissao && !agente->IsNull())
        agente->Clear();
    TField *entidade = campo(MainTable, "ID_CONTA_CORRENTE_ENTIDADE");
    if ((valida_comissao_compra || valida_fechamento_frete_compra) && !entidade->IsNull())
        entidade->Clear();
}
