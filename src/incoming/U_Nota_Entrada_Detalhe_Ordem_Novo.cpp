/*
 * Turns the order number typed or picked by the clerk into a link between the note and one
 * purchase order. Both the search and the typed path end in DBEdit1Exit, which looks the number up
 * and writes the order's year and number into MainTable; GeraItemEntrada later passes these to the
 * database package that creates the items. The lookup writes only while MainTable is being edited.
 * The SQL pieces at the top assume the order's alias is OC and leave named parameters that
 * bindsNota fills from the detail form, which is reached through its global pointer.
 */
#include "incoming/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "incoming/CamposNota.h"

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

#include <QDateTime>

TF_Nota_Entrada_Detalhe_Ordem_Novo *F_Nota_Entrada_Detalhe_Ordem_Novo = nullptr;

namespace ordem_compra {

QString prazoPagamento()
{
    // CP is the alias that joinsCondicaoPagamento introduces, so a statement using this expression
    // must include those joins too. The function that builds the term from the order itself is the
    // fallback when no quoted condition was joined.
    return QStringLiteral("SUBSTR(NVL(CP.DESCRICAO, NOVRA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(OC.NUMERO_ORDEM_COMPRA, OC.ANO_ORDEM_COMPRA)), 1, 40)");
}

// Only the quotation row of the order's own supplier counts; it is a join condition so that an
// order whose quotation lists other suppliers only is still found (without a condition).
QString joinsCondicaoPagamento()
{
    // A quotation row without a supplier counts as the order's own, because NVL replaces the null
    // with the order's code. For an order of supplier 10, rows for 10 or for null are joined and a
    // row for 20 is not.
    return QStringLiteral("  LEFT JOIN NOVRA_MAT.COTACAO_COMPRA CC ON CC.ANO_PROCESSO = OC.ANO_PROCESSO AND CC.NUMERO_PROCESSO = OC.NUMERO_PROCESSO\n"
                          "  LEFT JOIN NOVRA_MAT.COTACAO_COMPRA_FORNECEDOR CF ON CF.ID_COTACAO_COMPRA = CC.ID_COTACAO_COMPRA\n"
                          "        AND OC.CODIGO_FORNECEDOR = NVL(CF.CODIGO_FORNECEDOR, OC.CODIGO_FORNECEDOR)\n"
                          "  LEFT JOIN NOVRA_MAT.CONDICAO_PAGAMENTO_COMPRA CP ON CP.ID_CONDICAO_PAGAMENTO_COMPRA = CF.ID_CONDICAO_PAGAMENTO_COMPRA\n");
}

QString familiaFornecedor(const QString &coluna)
{
    // The four tests find the whole family from whichever member's key is given. Take head office
    // M with branches A and B. Key M finds M by the first test and A and B by the second. Key A
    // finds A by the first, B by the third through the shared head office, and M by the fourth.
    return coluna
           + QStringLiteral(" IN (SELECT FF.CODIGO_FORNECEDOR FROM NOVRA_MAT.FORNECEDOR FF\n"
                            "       WHERE FF.CGC = :CGC_CHAVE OR FF.CGC_MATRIZ = :CGC_CHAVE\n"
                            "          OR FF.CGC_MATRIZ IN (SELECT FM.CGC_MATRIZ FROM NOVRA_MAT.FORNECEDOR FM WHERE FM.CGC = :CGC_CHAVE)\n"
                            "          OR FF.CGC IN (SELECT FM.CGC_MATRIZ FROM NOVRA_MAT.FORNECEDOR FM WHERE FM.CGC = :CGC_CHAVE))");
}

QString fatorIndice()
{
    // A missing or zero index becomes 1, so that multiplying leaves the amount as it is instead of
    // wiping it out: 200 with an index of 5.5 gives 1100, and with none stays 200. Callers put the
    // expression in parentheses before multiplying.
    return QStringLiteral("CASE WHEN NVL(NOVRA_FIN.VALOR_INDICE(OC.CODIGO_INDICE, :DATA_EMISSAO), 0) = 0 THEN 1\n"
                          "     ELSE NOVRA_FIN.VALOR_INDICE(OC.CODIGO_INDICE, :DATA_EMISSAO) END");
}

}  // namespace ordem_compra

namespace {

using nota_entrada::campo;
using nota_entrada::editando;

// May be null, so callers test the result; GeraItemEntrada relies on geraItens having done so.
TF_Nota_Entrada_Detalhe_Novo *detalhe() { return F_Nota_Entrada_Detalhe_Novo; }

// Orders open to delivery: sent, approved, not closed by hand, of the note's supplier family,
// with an approved item still to be received (the search's filter marker stands before it).
QString condicoesSituacao()
{
    // Holds the WHERE itself, so callers add their own conditions with AND. A null flag counts as
    // 0, hence as not sent or not approved. One open item is enough: 4 received of 10 keeps the
    // order in the list, while an order whose approved items are all fully received drops out.
    return QStringLiteral(" WHERE NVL(OC.ENVIADA, 0) = 1 AND OC.DATA_BAIXA IS NULL AND NVL(OC.APROVADO, 0) = 1\n   AND ")
           + ordem_compra::familiaFornecedor(QStringLiteral("OC.CODIGO_FORNECEDOR"))
           + QStringLiteral("\n   /* Filter */ AND EXISTS (SELECT 1 FROM NOVRA_MAT.ITEM_COMPRA IC WHERE IC.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA\n"
                            "                  AND IC.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA AND NVL(IC.APROVADO, 0) = 1\n"
                            "                  AND NVL(IC.QUANTIDADE_RECEBIDA, 0) < NVL(IC.QUANTIDADE, 0))\n");
}

QString processo()
{
    // Year 2024 and process 15 give 2024/15. The CASE is needed because Oracle joins a null as
    // empty text, which would leave a stray slash on orders without a process.
    return QStringLiteral("CASE WHEN OC.NUMERO_PROCESSO IS NULL THEN NULL ELSE TO_CHAR(OC.ANO_PROCESSO) || '/' || TO_CHAR(OC.NUMERO_PROCESSO) END");
}

QVariantMap bindsNota()
{
    // One set of values serves both the search and the lookup, although the lookup has no company
    // parameter. The date and the company are added only when the detail has its table.
    TF_Nota_Entrada_Detalhe_Novo *d = detalhe();
    QVariantMap b{{QStringLiteral("CGC_CHAVE"), d ? d->chaveFamiliaFornecedor() : QString()}};
    if (d && d->MainTable) {
        b.insert(QStringLiteral("DATA_EMISSAO"), campo(d->MainTable, "DATA_EMISSAO")->Value());
        b.insert(QStringLiteral("CODIGO_EMPRESA"), campo(d->MainTable, "CODIGO_EMPRESA")->Value());
    }
    return b;
}

}  // namespace

TF_Nota_Entrada_Detalhe_Ordem_Novo::TF_Nota_Entrada_Detalhe_Ordem_Novo(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Ordem_Novo"));
    SetCaption(QStringLiteral("Detalhes Ordem Compra"));
    TFormBuilder b(Panel_Client);
    DBEdit1 = b.Campo(QStringLiteral("Ordem Compra"), "DBEdit1", "NUMERO_ORDEM", 120);
    b_pesquisa = b.Lupa("b_pesquisa");
    b.Linha();
    b.Rotulo(QStringLiteral("Data"));
    lblData = b.Rotulo(QString(), "lblData");
    b.Linha();
    b.Rotulo(QStringLiteral("Processo Compra"));
    lblProcesso = b.Rotulo(QString(), "lblProcesso");
    b.Linha();
    b.Rotulo(QStringLiteral("Valor"));
    lblValor = b.Rotulo(QString(), "lblValor");
    FirstTabField = DBEdit1;
    DBEdit1->OnExit = [this](QObject *s) { DBEdit1Exit(s); };
    b_pesquisa->OnClick = [this](QObject *s) { b_pesquisaClick(s); };
    DBEdit1->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        // The key is zeroed before the search opens, so that F3 counts as handled and is not
        // processed further.
        if (key == VK_F3) {
            key = 0;
            b_pesquisa->Click();
        }
    };
    // This hidden entry exists for its shortcut: Enter runs the same lookup as leaving the field.
    Enter1 = PopupMenu1->Add(QStringLiteral("Enter"), QStringLiteral("Return"));
    Enter1->setVisible(false);
    Enter1->OnClick = [this](QObject *s) { Enter1Click(s); };
    resize(460, 180);
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::limpaRotulos()
{
    for (TLabel *l : {lblData, lblProcesso, lblValor})
        l->setText(QString());
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::FormShow()
{
    // The labels describe the last order looked up, not a field of the row, so they must be
    // blanked whenever the form turns to another link. B_NovoClick calls this method directly for
    // that reason.
    TF_DetailGrid2::FormShow();
    limpaRotulos();
    if (isVisible())
        DBEdit1->setFocus();
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::b_pesquisaClick(QObject *)
{
    if (!MainTable)
        return;
    if (isVisible())
        DBEdit1->setFocus();
    const QString fator = ordem_compra::fatorIndice();
    // Delay counts whole days: expected on the 10th and seen on the 13th gives 3, while no date or
    // a future one gives 0. The pending value adds up what is still to arrive, so 4 received of 10
    // at 2.50 gives 15, times the index factor. The company test and the exclusion of orders
    // already on a note whose status is not F apply to this list only; a typed number is held to
    // condicoesSituacao alone.
    const QVariant v = PesquisaGlobal(
        QStringLiteral("SELECT /*PRG #1754*/ SUBSTR(TO_CHAR(OC.ANO_ORDEM_COMPRA) || '/' || TO_CHAR(OC.NUMERO_ORDEM_COMPRA), 1, 12) \"Ordem Compra\",\n"
                       "       OC.NUMERO_ORDEM \"Documento\", OC.DATA_EMISSAO \"Data\", OC.ID_INTEGRACAO \"Cód. NIMBI\", ")
            + processo()
            + QStringLiteral(" \"Processo Compra\",\n"
                             "       OC.PREVISAO_ENTREGA \"Previsão Entrega\",\n"
                             "       CASE WHEN OC.PREVISAO_ENTREGA IS NULL OR TRUNC(OC.PREVISAO_ENTREGA) >= TRUNC(SYSDATE) THEN 0\n"
                             "            ELSE TRUNC(SYSDATE) - TRUNC(OC.PREVISAO_ENTREGA) END \"Atraso\",\n"
                             "       TO_CHAR(NVL(OC.VALOR_TOTAL, 0) * (")
            + fator
            + QStringLiteral("), '999G999G999G999D99') \"Valor\",\n"
                             "       TO_CHAR(NVL((SELECT SUM((NVL(X.QUANTIDADE, 0) - NVL(X.QUANTIDADE_RECEBIDA, 0)) * NVL(X.VALOR_UNITARIO, 0))\n"
                             "                      FROM NOVRA_MAT.ITEM_COMPRA X WHERE X.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA\n"
                             "                       AND X.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA), 0) * (")
            + fator
            + QStringLiteral("), '999G999G999G999D99') \"Vr.Pendente\",\n"
                             "       I.DESCRICAO \"Índice\", OC.VALOR_TOTAL \"Valor Índice\", ")
            + ordem_compra::prazoPagamento()
            + QStringLiteral(" \"Prazo Pagamento\"\n"
                             "  FROM NOVRA_MAT.ORDEM_COMPRA OC\n"
                             "  LEFT JOIN NOVRA_FIN.INDICE I ON I.CODIGO_INDICE = OC.CODIGO_INDICE\n")
            + ordem_compra::joinsCondicaoPagamento() + condicoesSituacao()
            + QStringLiteral("   AND OC.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                             "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE E\n"
                             "                     JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA\n"
                             "                    WHERE E.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA AND E.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA\n"
                             "                      AND NVL(N.SITUACAO, 'A') <> 'F')\n"
                             " ORDER BY OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA"),
        2, false, bindsNota());
    if (v.isNull() || !editando(MainTable))
        return;
    // The field is set first because the exit rule reads the number from it. Calling that rule
    // here gives a picked order the same lookup as a typed one.
    campo(MainTable, "NUMERO_ORDEM")->SetValue(v);
    DBEdit1Exit(b_pesquisa);
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::DBEdit1Exit(QObject *)
{
    if (!MainTable || !editando(MainTable))
        return;
    // The typed text is copied to the field here, so that the lookup does not depend on the
    // control having done it already. Blank text leaves the field's value alone, and that value is
    // what gets tested below.
    const QString digitado = DBEdit1->Text().trimmed();
    if (!digitado.isEmpty())
        campo(MainTable, "NUMERO_ORDEM")->SetAsString(DBEdit1->Text());
    // The same document number may belong to several orders. Only the first row is read, and the
    // descending order makes it the newest: between 2023/7 and 2024/3, the link goes to 2024/3.
    // Spaces around the number are ignored on both sides.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA, OC.DATA_EMISSAO, ")
                          + processo() + QStringLiteral(" PROCESSO,\n       NVL(OC.VALOR_TOTAL, 0) * (") + ordem_compra::fatorIndice()
                          + QStringLiteral(") VALOR\n  FROM NOVRA_MAT.ORDEM_COMPRA OC\n") + condicoesSituacao()
                          + QStringLiteral("   AND RTRIM(LTRIM(OC.NUMERO_ORDEM)) = RTRIM(LTRIM(:NUMERO_ORDEM))\n"
                                           " ORDER BY OC.ANO_ORDEM_COMPRA DESC, OC.NUMERO_ORDEM_COMPRA DESC"));
    const QVariantMap b = bindsNota();
    // Values this statement has no parameter for, such as the company, are skipped.
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        if (q->Params.FindParam(it.key()))
            q->ParamByName(it.key())->SetValue(it.value());
    q->ParamByName(QStringLiteral("NUMERO_ORDEM"))->SetValue(campo(MainTable, "NUMERO_ORDEM")->Value());
    q->Open();
    // A blank number and one that finds no open order are treated alike. Clearing the field makes
    // B_GravaClick refuse to save until another number is entered.
    if (campo(MainTable, "NUMERO_ORDEM")->AsString().trimmed().isEmpty() || q->IsEmpty()) {
        MessageBox(QStringLiteral("Ordem de Compra não cadastrada ou já baixada!"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        campo(MainTable, "NUMERO_ORDEM")->Clear();
        limpaRotulos();
        return;
    }
    lblData->setText(q->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    lblProcesso->setText(q->FieldByName(QStringLiteral("PROCESSO"))->AsString());
    lblValor->setText(FormatFloat(QStringLiteral("###,###,##0.00"), q->FieldByName(QStringLiteral("VALOR"))->AsFloat()));
    // Year and number together identify the order. GeraItemEntrada hands these two fields, not the
    // document number, to the package.
    campo(MainTable, "ANO_ORDEM_COMPRA")->SetValue(q->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->Value());
    campo(MainTable, "NUMERO_ORDEM_COMPRA")->SetValue(q->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->Value());
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::Enter1Click(QObject *) { DBEdit1Exit(DBEdit1); }

bool TF_Nota_Entrada_Detalhe_Ordem_Novo::geraItens() const
{
    TF_Nota_Entrada_Detalhe_Novo *d = detalhe();
    return d && d->GERAR_ITEM_ENTRADA == 1 && d->TabSheetItens->TabVisible();
}

bool TF_Nota_Entrada_Detalhe_Ordem_Novo::GeraItemEntrada()
{
    // Leaves before anything is saved or generated, so false means that this method has changed
    // nothing.
    if (!geraItens())
        return false;
    TF_Nota_Entrada_Detalhe_Novo *d = detalhe();
    TQuery *lista = MainTable;
    // The link is saved first; a failing save stops here.
    if (lista->State() == TDataSetState::dsEdit || lista->State() == TDataSetState::dsInsert)
        Grava();
    {
        // The items in a unit of their own: a transaction the caller holds is neither committed
        // nor undone by them, and a failure undoes only the generation.
        UnidadeTrabalho unidade(lista->database(), QStringLiteral("gera_item_entrada"));
        // The package receives the note and the order from the saved row. If the call throws, the
        // confirmation and the refresh below are skipped; the link was saved before this unit
        // began and is not part of it.
        auto q = NovaConsulta(QStringLiteral("BEGIN novra_mat.pkg_item_entrada.gera_item_entrada(:sequencial_nota, :ano, :ordem); END;"));
        q->ParamByName(QStringLiteral("sequencial_nota"))->SetValue(campo(lista, "SEQUENCIAL_NOTA_ENTRADA")->Value());
        q->ParamByName(QStringLiteral("ano"))->SetValue(campo(lista, "ANO_ORDEM_COMPRA")->Value());
        q->ParamByName(QStringLiteral("ordem"))->SetValue(campo(lista, "NUMERO_ORDEM_COMPRA")->Value());
        q->ExecSQL();
        unidade.confirma();
    }
    // A new parameter value takes effect only when the query is opened again. This happens after
    // the unit has ended, so the detail lists the items that were kept, and the totals are set
    // last.
    d->Q_Item_Entrada->Close();
    d->Q_Item_Entrada->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(lista, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    d->Q_Item_Entrada->Open();
    atualizaDados();
    return true;
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::atualizaDados()
{
    if (TF_Nota_Entrada_Detalhe_Novo *d = detalhe())
        d->atualizaDadosOrdemCompra();
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::B_GravaClick(QObject *)
{
    limpaRotulos();
    // A blank number stops here with the form still open, so the clerk can correct it.
    if (!MainTable || campo(MainTable, "NUMERO_ORDEM")->AsString().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Ordem de Compra inválida!"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        return;
    }
    TAmpulheta ampulheta;
    GeraItemEntrada();
    Close();
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::B_NovoClick(QObject *sender)
{
    limpaRotulos();
    // Without item generation the base class handles the button alone. The rest of this method is
    // for notes that create their items from the order.
    if (!geraItens()) {
        TF_DetailGrid2::B_NovoClick(sender);
        return;
    }
    {
        TAmpulheta ampulheta;
        GeraItemEntrada();
    }
    // The list read again with the new link, then the next row.
    TQuery *lista = MainTable;
    // Reopening comes before Novo because closing the dataset would drop a row just started.
    // FormShow then blanks the labels and returns the focus to the number for the next order.
    lista->Close();
    lista->Open();
    Novo();
    FormShow();
}
