// The "Ordem Compra" group of the incoming detail: the purchase orders the note delivers, each
// link written at once (with the items generated from it, in the editor's unit of work), the
// checks of a link against the note's supplier family and issue date, the note's totals from its
// orders, and the history of the current item's order line.
#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "db/UpdateSQL.h"
#include "framework/U_PesquisaGlobal.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_OC_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/cxGrid.h"
#include "vcl/cxGridDetail.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using nota_entrada::campo;
using nota_entrada::editando;

// Shared by the two places that enforce the limit of one order per note: the add button, before
// the editor opens, and the check before a link is posted.
const QString kVariasOrdens = QStringLiteral("Operação não permitida! Está configurado nos Parâmetros Nota Entrada que não permite Várias Ordens de "
                                             "Compra para a mesma nota fiscal. Por favor verifique.");

// Only shows the message. Stopping the operation is left to the caller, with Abort inside a
// dataset event or a return in a click handler.
void erro(const QString &texto) { MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR); }

}  // namespace

// Sets up the links' query, its events, the group's grid, buttons and menu, the history button and
// the link editor. The steps depend on each other: the data source must exist before the grid and
// the editor are bound to it, and the buttons before their handlers are assigned.
void TF_Nota_Entrada_Detalhe_Novo::montaOrdensCompra()
{
    // The links are read from a view joined with other tables, so the statements that write them
    // are given explicitly and touch only ORDEM_COMPRA_ENTREGUE.
    Upd_Ordem_Compra_Entregue = new TUpdateSQL(this);
    Upd_Ordem_Compra_Entregue->setObjectName(QStringLiteral("Upd_Ordem_Compra_Entregue"));
    Upd_Ordem_Compra_Entregue->InsertSQL.SetText(
        QStringLiteral("INSERT /*PRG #1754*/ INTO NOVRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA)\n"
                       "VALUES (:SEQUENCIAL_NOTA_ENTRADA, :ANO_ORDEM_COMPRA, :NUMERO_ORDEM_COMPRA)"));
    // The OLD_ parameters carry the key as it was read. If a link changes from order 15 to order
    // 16, the WHERE still finds 15 while the SET writes 16.
    Upd_Ordem_Compra_Entregue->ModifySQL.SetText(
        QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_MAT.ORDEM_COMPRA_ENTREGUE SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,\n"
                       "       ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA\n"
                       " WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA AND ANO_ORDEM_COMPRA = :OLD_ANO_ORDEM_COMPRA\n"
                       "   AND NUMERO_ORDEM_COMPRA = :OLD_NUMERO_ORDEM_COMPRA"));
    Upd_Ordem_Compra_Entregue->DeleteSQL.SetText(
        QStringLiteral("DELETE /*PRG #1754*/ FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA\n"
                       "   AND ANO_ORDEM_COMPRA = :OLD_ANO_ORDEM_COMPRA AND NUMERO_ORDEM_COMPRA = :OLD_NUMERO_ORDEM_COMPRA"));
    // Besides the view's columns the query brings PRAZO_PAGAMENTO, whose expression needs the
    // alias OC and the joins of joinsCondicaoPagamento. The LEFT JOIN keeps a link in the list
    // even if its order row is not found.
    TQuery *q = Q_Ordem_Compra_Entregue;
    q->SQL.SetText(QStringLiteral("SELECT /*PRG #1754*/ V.*, ") + ordem_compra::prazoPagamento()
                   + QStringLiteral(" PRAZO_PAGAMENTO\n"
                                    "  FROM NOVRA_MAT.V_ORDEM_COMPRA_ENTREGUE V\n"
                                    "  LEFT JOIN NOVRA_MAT.ORDEM_COMPRA OC ON OC.ANO_ORDEM_COMPRA = V.ANO_ORDEM_COMPRA AND OC.NUMERO_ORDEM_COMPRA = V.NUMERO_ORDEM_COMPRA\n")
                   + ordem_compra::joinsCondicaoPagamento()
                   + QStringLiteral(" WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                    " ORDER BY V.ANO_ORDEM_COMPRA, V.NUMERO_ORDEM_COMPRA"));
    q->SetUpdateObject(Upd_Ordem_Compra_Entregue);
    // With cached updates a Post changes only the dataset's cache. The statements above run when
    // the updates are applied.
    q->SetCachedUpdates(true);
    q->AfterOpen = [this](TDataSet *ds) { Q_Ordem_Compra_EntregueAfterOpen(ds); };
    // AfterInsert puts the note's key into the new row, and BeforePost later relies on it to count
    // the note's links.
    q->AfterInsert = [this](TDataSet *ds) { Q_Ordem_Compra_EntregueAfterInsert(ds); };
    q->BeforePost = [this](TDataSet *ds) { Q_Ordem_Compra_EntregueBeforePost(ds); };
    DS_Ordem_Compra_Entregue = new TDataSource(this);
    DS_Ordem_Compra_Entregue->setObjectName(QStringLiteral("DS_Ordem_Compra_Entregue"));
    DS_Ordem_Compra_Entregue->SetDataSet(q);

    // The group: its buttons above the read-only grid, below the requester's panel.
    view_OrdemCompra = montaGrupoLigacoes(GrOrdemCompra, {"b_add_ordem", "b_exclui_ordem", "grd_OrdemCompra", "view_OrdemCompra"}, b_add_ordem,
                                          b_exclui_ordem, grd_OrdemCompra, DS_Ordem_Compra_Entregue,
                                          {{"ANO_ORDEM_COMPRA", "Ano", 60}, {"NUMERO_ORDEM_COMPRA", "Número", 60}, {"CODIGO_EMPENHO", "Conta Contábil", 60},
                                           {"PRAZO_PAGAMENTO", "Prazo Pagamento", 140}});
    PopupOrdem = new TPopupMenu(view_OrdemCompra);
    AdicionaOrdem = PopupOrdem->Add(QStringLiteral("Adiciona"), QStringLiteral("Ins"));
    ModificaOrdem = PopupOrdem->Add(QStringLiteral("Modifica"));
    // A link is added or removed but not modified from this menu, so the entry is both hidden and
    // disabled and gets no handler.
    ModificaOrdem->setVisible(false);
    ModificaOrdem->setEnabled(false);
    ExcluiOrdem = PopupOrdem->Add(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"));
    b_add_ordem->OnClick = [this](QObject *s) { b_add_ordemClick(s); };
    b_exclui_ordem->OnClick = [this](QObject *s) { b_exclui_ordemClick(s); };
    // Menu entries and buttons share their handlers. The handlers test the button's enabled state
    // themselves, so a disabled button also blocks its menu entry and shortcut.
    AdicionaOrdem->OnClick = [this](QObject *s) { b_add_ordemClick(s); };
    ExcluiOrdem->OnClick = [this](QObject *s) { b_exclui_ordemClick(s); };

    // "Histórico OC" beside the items' actions, hidden until the item has an order line.
    if (QWidget *barra = TabSheetItens->findChild<QWidget *>(QStringLiteral("pnPesquisaItens"))) {
        b_Historico_OC = new TSpeedButton(barra, QStringLiteral("Histórico OC"));
        b_Historico_OC->setObjectName(QStringLiteral("b_Historico_OC"));
        b_Historico_OC->setToolTip(QStringLiteral("Histórico OC"));
        // columnCount is one past the last used column, so the button lands to the right of the
        // existing ones in row 0.
        if (auto *g = qobject_cast<QGridLayout *>(barra->layout()))
            g->addWidget(b_Historico_OC, 0, g->columnCount());
        b_Historico_OC->setVisible(false);
        b_Historico_OC->OnClick = [this](QObject *s) { b_Historico_OCClick(s); };
    }
    // Collapsing the order lines under an item also hides the history button.
    view_ItensOrdemCompra->OnCollapsed = [this](int) { view_ItensEntradaGroupRowCollapsed(); };

    // The editor lives with the detail and is shown once per link added.
    F_Nota_Entrada_Detalhe_Ordem_Novo = CreateForm<TF_Nota_Entrada_Detalhe_Ordem_Novo>(this);
    // Must follow the creation of the editor, whose edit fields it searches.
    ligaEditorOrdem();
}

// Builds an add/remove button row and a read-only grid inside grupo, and returns the grid's view.
// The buttons and the grid are handed back through the reference parameters, overwriting what they
// held. Click handlers are left to the caller.
TcxGridDBTableView *TF_Nota_Entrada_Detalhe_Novo::montaGrupoLigacoes(QWidget *grupo, const NomesGrupoLigacoes &nomes, TSpeedButton *&adiciona,
                                                                      TSpeedButton *&exclui, TcxGrid *&grade, TDataSource *fonte,
                                                                      std::initializer_list<ColunaLigacao> colunas)
{
    auto *botoes = new TPanel(grupo);
    botoes->setObjectName(QLatin1String(nomes.adiciona) + QStringLiteral("_painel"));
    auto *h = new QHBoxLayout(botoes);
    h->setContentsMargins(0, 0, 0, 0);
    adiciona = new TSpeedButton(botoes, QStringLiteral("Adiciona"));
    adiciona->setObjectName(QLatin1String(nomes.adiciona));
    adiciona->setToolTip(QStringLiteral("Adiciona registro "));
    exclui = new TSpeedButton(botoes, QStringLiteral("Exclui"));
    exclui->setObjectName(QLatin1String(nomes.exclui));
    exclui->setToolTip(QStringLiteral("Exclui registro "));
    h->addWidget(adiciona);
    h->addWidget(exclui);
    h->addStretch(1);
    grade = new TcxGrid(grupo);
    grade->setObjectName(QLatin1String(nomes.grade));
    grade->setMinimumHeight(70);
    TcxGridDBTableView *v = grade->AddView();
    v->setObjectName(QLatin1String(nomes.visao));
    v->ReadOnly = true;
    // The columns are complete before the data source is attached, so the view already knows its
    // fields when it meets the data.
    for (const ColunaLigacao &c : colunas)
        v->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    v->ColumnsChanged();
    v->SetDataSource(fonte);
    // In a grid layout both widgets go below the existing rows and span its full width. With 3
    // rows and 4 columns, the buttons take row 3 and the grid row 4, each across 4 columns.
    if (auto *g = qobject_cast<QGridLayout *>(grupo->layout())) {
        const int linha = g->rowCount(), largura = qMax(1, g->columnCount());
        g->addWidget(botoes, linha, 0, 1, largura);
        g->addWidget(grade, linha + 1, 0, 1, largura);
    } else {
        // Any other layout gets the widgets appended at its end. A group without one receives a
        // vertical layout, which installs itself on the group through its constructor argument.
        auto *l = grupo->layout() ? grupo->layout() : new QVBoxLayout(grupo);
        l->addWidget(botoes);
        l->addWidget(grade);
    }
    return v;
}

// Points every TDBEdit of the editor, at any nesting depth, at the links' data source. What the
// user types there goes into the current link row, the one the dataset events fill and check.
void TF_Nota_Entrada_Detalhe_Novo::ligaEditorOrdem()
{
    for (TDBEdit *e : F_Nota_Entrada_Detalhe_Ordem_Novo->findChildren<TDBEdit *>())
        e->SetDataSource(DS_Ordem_Compra_Entregue);
}

// Returns 0 if a note may have only one purchase order. The row already loaded by the main window
// is preferred, and the database is asked only if that query is missing, closed or empty.
int TF_Nota_Entrada_Detalhe_Novo::permiteVariasOrdensCompra() const
{
    TQuery *p = F_Nota_Entrada_Novo ? F_Nota_Entrada_Novo->Q_NotaEntradaParametro : nullptr;
    if (p && p->Active() && !p->IsEmpty())
        return p->FieldByName(QStringLiteral("PERMITE_VARIAS_ORDENS_COMPRA"))->AsInteger();
    // Without the workspace's row: the company's own parameters.
    if (!MainTable)
        return 0;
    // A null value converts to 0 in toInt, so a parameter that was left null also means a single
    // order.
    return BuscaValor(QStringLiteral("NOVRA_MAT.NOTA_ENTRADA_PARAMETROS"), QStringLiteral("PERMITE_VARIAS_ORDENS_COMPRA"), QStringLiteral("CODIGO_EMPRESA"),
                      QString(), campo(MainTable, "CODIGO_EMPRESA")->Value())
        .toInt();
}

// Gives the key that identifies the supplier's family: the CGC_MATRIZ registered for the supplier,
// or the note's own CGC_FORNECEDOR if that is blank. The link check passes it as CGC_CHAVE, so
// that an order of another supplier in the same family can be accepted.
QString TF_Nota_Entrada_Detalhe_Novo::chaveFamiliaFornecedor() const
{
    if (!MainTable)
        return QString();
    const QString matriz = BuscaValor(QStringLiteral("NOVRA_MAT.FORNECEDOR"), QStringLiteral("CGC_MATRIZ"), QStringLiteral("CODIGO_FORNECEDOR"), QString(),
                                      campo(MainTable, "CODIGO_FORNECEDOR")->Value())
                               .toString();
    // The trim is only for the test, so a field of spaces counts as blank while a filled one is
    // returned unchanged.
    if (!matriz.trimmed().isEmpty())
        return matriz;
    return campo(MainTable, "CGC_FORNECEDOR")->AsString();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Ordem_Compra_EntregueAfterOpen(TDataSet *ds)
{
    // FindField returns null for an absent field, unlike FieldByName, so the format is applied
    // only if the view delivers VALOR_TOTAL.
    if (TField *f = ds->FindField(QStringLiteral("VALOR_TOTAL")))
        f->DisplayFormat = QStringLiteral("###,###,##0.00");
}

// Ties a new link to the note being edited. MainTable must be on that note at this moment.
void TF_Nota_Entrada_Detalhe_Novo::Q_Ordem_Compra_EntregueAfterInsert(TDataSet *ds)
{
    campo(ds, "SEQUENCIAL_NOTA_ENTRADA")->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
}

// Checks a link and completes it before it is posted. The user supplies NUMERO_ORDEM, and the
// order found by it provides the real key, year and number. Abort cancels the Post, so a refused
// link stays unposted.
void TF_Nota_Entrada_Detalhe_Novo::Q_Ordem_Compra_EntregueBeforePost(TDataSet *ds)
{
    const QVariant nota = campo(ds, "SEQUENCIAL_NOTA_ENTRADA")->Value();
    const bool semNumero = campo(ds, "NUMERO_ORDEM")->AsString().trimmed().isEmpty();
    // The limit is tested against the links in the database, not against the rows of this dataset.
    // It is skipped for a blank number, which is refused just below anyway.
    if (permiteVariasOrdensCompra() == 0 && !semNumero) {
        auto ja = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_MAT.V_ORDEM_COMPRA_ENTREGUE V WHERE V.SEQUENCIAL_NOTA_ENTRADA = :S"));
        ja->ParamByName(QStringLiteral("S"))->SetValue(nota);
        ja->Open();
        if (ja->Fields(0)->AsInteger() > 0) {
            erro(kVariasOrdens);
            Abort();
        }
    }
    // A blank order number cancels the Post without a message.
    if (semNumero)
        Abort();
    // The order number is compared without surrounding spaces and only within the supplier's
    // family. If the same number exists in 2022 and 2024, the descending sort puts 2024 first, and
    // that row is the one used.
    auto o = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ OC.NUMERO_ORDEM_COMPRA, OC.ANO_ORDEM_COMPRA, OC.CODIGO_EMPENHO, OC.DATA_EMISSAO, ")
                          + ordem_compra::prazoPagamento() + QStringLiteral(" PRAZO_PAGAMENTO\n  FROM NOVRA_MAT.ORDEM_COMPRA OC\n")
                          + ordem_compra::joinsCondicaoPagamento()
                          + QStringLiteral(" WHERE RTRIM(LTRIM(OC.NUMERO_ORDEM)) = RTRIM(LTRIM(:NUMERO_ORDEM))\n   AND ")
                          + ordem_compra::familiaFornecedor(QStringLiteral("OC.CODIGO_FORNECEDOR"))
                          + QStringLiteral("\n ORDER BY OC.ANO_ORDEM_COMPRA DESC, OC.NUMERO_ORDEM_COMPRA DESC"));
    o->ParamByName(QStringLiteral("NUMERO_ORDEM"))->SetValue(campo(ds, "NUMERO_ORDEM")->Value());
    // The parameter belongs to the condition text that familiaFornecedor inserts into the query.
    o->ParamByName(QStringLiteral("CGC_CHAVE"))->SetValue(chaveFamiliaFornecedor());
    o->Open();
    if (o->IsEmpty()) {
        erro(QStringLiteral("Ordem compra inexistente ou não pertence ao mesmo fornecedor da nota !"));
        Abort();
    }
    // Year and number are the columns the INSERT writes. The other two are display columns of the
    // grid, copied so that the new row is complete without being read again.
    for (const char *c : {"NUMERO_ORDEM_COMPRA", "ANO_ORDEM_COMPRA", "CODIGO_EMPENHO", "PRAZO_PAGAMENTO"})
        campo(ds, c)->SetValue(o->FieldByName(QString::fromLatin1(c))->Value());
    // This rule applies only if validar_emissao_compra says so. It comes last because it needs the
    // issue date of the order found above.
    if (validar_emissao_compra()) {
        const QDate daNota = campo(MainTable, "DATA_EMISSAO")->AsDateTime().date();
        const QDate daOrdem = o->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
        // Only the dates are compared, so an order issued later on the same day still passes. A
        // note of 10/05 against an order of 12/05 is refused. If either date is missing the check
        // is skipped.
        if (daNota.isValid() && daOrdem.isValid() && daNota < daOrdem) {
            erro(QStringLiteral("A emissão da ordem compra (") + daOrdem.toString(QStringLiteral("dd/MM/yyyy"))
                 + QStringLiteral(") não pode ser maior que a emissão da nota (") + daNota.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(") !"));
            Abort();
        }
    }
}

// Adds one link through the editor and then brings the note's figures up to date. It serves both
// the button and the menu entry.
void TF_Nota_Entrada_Detalhe_Novo::b_add_ordemClick(QObject *)
{
    // The menu entry calls this directly, so the button's state has to be checked here.
    if (!b_add_ordem->isEnabled() || !MainTable)
        return;
    // Items already entered on the note do not prevent a new link, but the user must confirm. With
    // no items the question is not asked.
    auto itens = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S"));
    itens->ParamByName(QStringLiteral("S"))->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    itens->Open();
    if (itens->Fields(0)->AsInteger() > 0
        && MessageBox(QStringLiteral("Atencão! Existem itens lançados na Nota de Entrada. Confirmar a Operação ?"), QStringLiteral("Confirmação"),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    gravaEMantemEdicao();
    // The links are read again so that the limit below is tested on the note's current rows.
    reabreNaNota(Q_Ordem_Compra_Entregue);
    // The same rule as in BeforePost, tested early so that the user does not fill in an editor
    // whose link would be refused.
    if (permiteVariasOrdensCompra() == 0 && !Q_Ordem_Compra_Entregue->IsEmpty()) {
        erro(kVariasOrdens);
        return;
    }
    TQuery *q = Q_Ordem_Compra_Entregue;
    F_Nota_Entrada_Detalhe_Ordem_Novo->NovoRegistro(q);
    // The steps after the editor run whether or not a link was added, as its outcome is not tested
    // here.
    reabreNaNota(Q_Ordem_Compra_Entregue);
    PesoNota();
    // The exit handlers of the total and service fields are called directly, as if the user had
    // left those fields, so their follow-up work also happens for values set by code.
    DBEdit7Exit(DBEdtTotalProdutos);
    DBEdit29Exit(DBEdtValorServico);
    gravaEMantemEdicao();
    ExibeBotaoHistoricoOC();
}

// Removes the current link through the editor. The history button is checked again afterwards,
// because the current item may have lost its order line.
void TF_Nota_Entrada_Detalhe_Novo::b_exclui_ordemClick(QObject *)
{
    if (!b_exclui_ordem->isEnabled() || !Q_Ordem_Compra_Entregue->Active() || Q_Ordem_Compra_Entregue->IsEmpty())
        return;
    TQuery *q = Q_Ordem_Compra_Entregue;
    F_Nota_Entrada_Detalhe_Ordem_Novo->ExcluiRegistro(q);
    ExibeBotaoHistoricoOC();
}

// Replaces the note's totals with the sums over its linked orders, so earlier values of products,
// services and IPI are overwritten, with 0 if there are no links. The note is left in edit state
// for the caller to save.
void TF_Nota_Entrada_Detalhe_Novo::atualizaDadosOrdemCompra()
{
    if (!MainTable || !Q_Ordem_Compra_Entregue->Active())
        return;
    double desconto = 0, ipi = 0, acrescimo = 0, produtos = 0, servicos = 0;
    // One statement serves all orders. The order's discount counts only if CONSIDERA_DESC_OC_NE is
    // 1. Lines of type 'S' are summed as services and the others as products. NVL on the type
    // keeps lines without a type among the products, since in Oracle a null compared with 'S' is
    // never true.
    auto o = NovaConsulta(QStringLiteral(
        "SELECT /*PRG #1754*/ CASE WHEN NVL(P.CONSIDERA_DESC_OC_NE, 0) = 1 THEN NVL(N.VALOR_DESCONTOS, 0) ELSE 0 END DESCONTO,\n"
        "       NVL(N.IPI, 0) IPI, NVL(N.VALOR_ACRESCIMOS, 0) ACRESCIMO,\n"
        "       NVL((SELECT SUM(NVL(I.VALOR_TOTAL, 0)) FROM NOVRA_MAT.ITEM_COMPRA I LEFT JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
        "             WHERE I.ANO_ORDEM_COMPRA = N.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = N.NUMERO_ORDEM_COMPRA\n"
        "               AND NVL(M.TIPO_MATERIAL, ' ') <> 'S'), 0) PRODUTOS,\n"
        "       NVL((SELECT SUM(NVL(I.VALOR_TOTAL, 0)) FROM NOVRA_MAT.ITEM_COMPRA I JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
        "             WHERE I.ANO_ORDEM_COMPRA = N.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = N.NUMERO_ORDEM_COMPRA\n"
        "               AND M.TIPO_MATERIAL = 'S'), 0) SERVICOS\n"
        "  FROM NOVRA_MAT.ORDEM_COMPRA N\n"
        "  LEFT JOIN NOVRA_MAT.PARAMETRO_MATERIAIS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        " WHERE N.ANO_ORDEM_COMPRA = :ANO AND N.NUMERO_ORDEM_COMPRA = :NUMERO"));
    TQuery *l = Q_Ordem_Compra_Entregue;
    // Walks the links' own cursor, so the current link is not preserved. The inner query is closed
    // on each turn to accept the next order's key.
    for (l->First(); !l->Eof(); l->Next()) {
        o->Close();
        o->ParamByName(QStringLiteral("ANO"))->SetValue(campo(l, "ANO_ORDEM_COMPRA")->Value());
        o->ParamByName(QStringLiteral("NUMERO"))->SetValue(campo(l, "NUMERO_ORDEM_COMPRA")->Value());
        o->Open();
        for (; !o->Eof(); o->Next()) {
            desconto += o->FieldByName(QStringLiteral("DESCONTO"))->AsFloat();
            ipi += o->FieldByName(QStringLiteral("IPI"))->AsFloat();
            acrescimo += o->FieldByName(QStringLiteral("ACRESCIMO"))->AsFloat();
            produtos += o->FieldByName(QStringLiteral("PRODUTOS"))->AsFloat();
            servicos += o->FieldByName(QStringLiteral("SERVICOS"))->AsFloat();
        }
    }
    // Fields can be assigned only in edit or insert state, and an edit already in progress is
    // kept.
    if (!editando(MainTable))
        MainTable->Edit();
    campo(MainTable, "TOTAL_PRODUTOS")->SetAsFloat(produtos);
    campo(MainTable, "VALOR_SERVICO")->SetAsFloat(servicos);
    campo(MainTable, "VALOR_IPI")->SetAsFloat(ipi);
    const double total = campo(MainTable, "TOTAL_PRODUTOS")->AsFloat(), servico = campo(MainTable, "VALOR_SERVICO")->AsFloat();
    // With a discount of 50 and products of 200, the discount is written. With 50 but no products
    // or services, the field keeps its old value. With services of 100 it is written even if it is
    // 0, which clears an earlier one.
    if ((desconto > 0 && total > 0) || servico > 0) {
        campo(MainTable, "DESCONTOS")->SetAsFloat(desconto);
        DBEdit8Exit(DBEdtDescontos);
    }
    // The orders' surcharges follow the same condition as the discount and go to the accessory
    // expenses, again with the field's exit handler called afterwards.
    if ((acrescimo > 0 && total > 0) || servico > 0) {
        campo(MainTable, "DESPESAS_ACESSORIAS")->SetAsFloat(acrescimo);
        DBEdit9Exit(DBEdtDespesas);
    }
}

// Shows the history button only if some order linked to the note has a line of the current item's
// material. It has to be called again whenever the links or the current item change.
void TF_Nota_Entrada_Detalhe_Novo::ExibeBotaoHistoricoOC()
{
    if (!b_Historico_OC)
        return;
    bool visivel = false;
    if (MainTable && Q_Item_Entrada->Active() && !Q_Item_Entrada->IsEmpty()) {
        // The material code is compared as text on both sides, with TO_CHAR on the column and a
        // string parameter.
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE E\n"
                                             "  JOIN NOVRA_MAT.ITEM_COMPRA I ON I.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA\n"
                                             " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :S AND TO_CHAR(I.CODIGO_MATERIAL) = :M"));
        q->ParamByName(QStringLiteral("S"))->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
        q->ParamByName(QStringLiteral("M"))->SetAsString(campo(Q_Item_Entrada, "CODIGO_MATERIAL")->AsString());
        q->Open();
        visivel = q->Fields(0)->AsInteger() > 0;
    }
    b_Historico_OC->setVisible(visivel);
}

// Opens the history dialog for the current item. Q_ItensOrdemCompra also feeds the detail level
// under the items, so it is narrowed to one material here and widened again after the dialog
// closes.
void TF_Nota_Entrada_Detalhe_Novo::b_Historico_OCClick(QObject *)
{
    if (!Q_Item_Entrada->Active() || Q_Item_Entrada->IsEmpty())
        return;
    Q_ItensOrdemCompra->Close();
    Q_ItensOrdemCompra->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_ItensOrdemCompra->ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetValue(campo(Q_Item_Entrada, "CODIGO_MATERIAL")->Value());
    Q_ItensOrdemCompra->Open();
    if (Q_ItensOrdemCompra->IsEmpty())
        return;
    // Must come after Open and before Abre, which reads DisplayFormat to build the quantity
    // labels.
    for (const char *c : {"QUANTIDADE", "QUANTIDADE_RECEBIDA", "QUANTIDADE_SALDO"})
        Q_ItensOrdemCompra->FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral("#,###,###,##0.0000 UN");
    // The form has this window as owner, but the unique_ptr deletes it as soon as it is done, so
    // repeated clicks do not pile up forms until the window closes.
    std::unique_ptr<TF_Nota_Entrada_Detalhe_OC_Novo> f(CreateForm<TF_Nota_Entrada_Detalhe_OC_Novo>(this));
    // Abre leaves this label alone, so it is filled here.
    f->lblMaterial->setText(Q_ItensOrdemCompra->FieldByName(QStringLiteral("CODIGO_DESCRICAO_MATERIAL"))->AsString());
    f->Abre(Q_ItensOrdemCompra);
    f->ShowModal();
    // The dialog is destroyed before the query it was filled from is closed and reopened.
    f.reset();
    // The detail level under the items shows every material's lines again.
    Q_ItensOrdemCompra->Close();
    // Only the material is cleared. The note's parameter keeps the value set above, so the lines
    // still belong to this note.
    Q_ItensOrdemCompra->ParamByName(QStringLiteral("CODIGO_MATERIAL"))->Clear();
    Q_ItensOrdemCompra->Open();
}

// Hides the button without asking the database. ExibeBotaoHistoricoOC decides about it again on
// its next call.
void TF_Nota_Entrada_Detalhe_Novo::view_ItensEntradaGroupRowCollapsed()
{
    if (b_Historico_OC)
        b_Historico_OC->setVisible(false);
}
