// The two tabs of "Detalhes Romaneio" for goods sent beforehand to a third party: "Expedição
// Armazém" (the warehouse's return note, its shipment file imported or undone, the inconsistencies
// of the import and the shipped packs) and "Remessa Formação Lote" (the ties of the export orders'
// items to their batch-formation notes).
#include "billing/U_Faturamento.h"
#include "billing/U_FaturamentoRemessaFormacaoLote.h"
#include "billing/U_Faturamento_Detalhe_Romaneio_Remessa.h"
#include "billing/U_Romaneio_Detalhe.h"
#include "billing/U_Romaneio_Remessa.h"
#include "billing/U_Romaneio_SQL.h"

#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

namespace {

// Backgrounds for the return note's controls: white while they can be changed, grey while an
// import locks them. AplicaEstadoImportacao switches between them.
const QColor kJanela(Qt::white);
const QColor kMenu(240, 240, 240);

}  // namespace

// Builds the controls, queries and handlers of both tabs. The two tab sheets and DS_Item_Pedido
// must exist before the call, since they are used here as they stand. The two queries get their
// load list number later, from AplicaEstadoImportacao and ReabreRemessaFormacaoLote.
void TF_Faturamento_Detalhe_Romaneio::criaRemessa()
{
    // The warehouse and return note controls share the load list record of F_Faturamento, so an
    // edit here changes the same record that form shows. Without that form the source is null.
    TDataSource *fonte = F_Faturamento ? F_Faturamento->DS_Romaneio : nullptr;
    // Warehouse shipment
    auto *v = new QVBoxLayout(TabExpedicaoArmazem);
    auto *g = new QGridLayout;
    g->addWidget(new TLabel(TabExpedicaoArmazem, QStringLiteral("Armazém")), 0, 0);
    lblArmazem = new TDBText(TabExpedicaoArmazem);
    lblArmazem->setObjectName(QStringLiteral("lblArmazem"));
    lblArmazem->SetDataSource(fonte);
    lblArmazem->SetDataField(QStringLiteral("DESC_ARMAZEM"));
    g->addWidget(lblArmazem, 0, 1, 1, 5);
    g->addWidget(new TLabel(TabExpedicaoArmazem, QStringLiteral("Nota Retorno")), 1, 0);
    edtNotaRetorno = new TDBEdit(TabExpedicaoArmazem);
    edtNotaRetorno->setObjectName(QStringLiteral("edtNotaRetorno"));
    edtNotaRetorno->SetDataSource(fonte);
    // The field edited is the note's internal key. The readable number and the issue date beside
    // it come from two other fields, NOTA_ENTRADA and DATA_EMISSAO, which edtNotaRetornoExit fills
    // from the key.
    edtNotaRetorno->SetDataField(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    edtNotaRetorno->setMaximumWidth(100);
    g->addWidget(edtNotaRetorno, 1, 1);
    btnNotaRetorno = new TSpeedButton(TabExpedicaoArmazem, QStringLiteral("..."));
    btnNotaRetorno->setObjectName(QStringLiteral("btnNotaRetorno"));
    btnNotaRetorno->setToolTip(QStringLiteral("Pesquisar Nota Retorno (F3)"));
    g->addWidget(btnNotaRetorno, 1, 2);
    g->addWidget(new TLabel(TabExpedicaoArmazem, QStringLiteral("Número")), 1, 3);
    lblNumeroNotaRetorno = new TDBText(TabExpedicaoArmazem);
    lblNumeroNotaRetorno->setObjectName(QStringLiteral("lblNumeroNotaRetorno"));
    lblNumeroNotaRetorno->SetDataSource(fonte);
    lblNumeroNotaRetorno->SetDataField(QStringLiteral("NOTA_ENTRADA"));
    g->addWidget(lblNumeroNotaRetorno, 1, 4);
    g->addWidget(new TLabel(TabExpedicaoArmazem, QStringLiteral("Data Emissão")), 1, 5);
    lblDataNotaRetorno = new TDBText(TabExpedicaoArmazem);
    lblDataNotaRetorno->setObjectName(QStringLiteral("lblDataNotaRetorno"));
    lblDataNotaRetorno->SetDataSource(fonte);
    lblDataNotaRetorno->SetDataField(QStringLiteral("DATA_EMISSAO"));
    g->addWidget(lblDataNotaRetorno, 1, 6);
    B_importar = new TButton(TabExpedicaoArmazem, QStringLiteral("&Importar"));
    B_importar->setObjectName(QStringLiteral("B_importar"));
    g->addWidget(B_importar, 1, 7);
    B_Detalhes = new TButton(TabExpedicaoArmazem, QStringLiteral("&Detalhes"));
    B_Detalhes->setObjectName(QStringLiteral("B_Detalhes"));
    g->addWidget(B_Detalhes, 1, 8);
    // Created without text; AplicaEstadoImportacao writes the import state into it.
    lblSituacaoImportacao = new TLabel(TabExpedicaoArmazem);
    lblSituacaoImportacao->setObjectName(QStringLiteral("lblSituacaoImportacao"));
    g->addWidget(lblSituacaoImportacao, 1, 9);
    // The last column takes the spare width, which keeps the controls before it together on the
    // left.
    g->setColumnStretch(9, 1);
    v->addLayout(g);
    pgcExpedicaoArmazem = new TPageControl(TabExpedicaoArmazem);
    pgcExpedicaoArmazem->setObjectName(QStringLiteral("pgcExpedicaoArmazem"));
    tbsPedidosArmazem = new TTabSheet(pgcExpedicaoArmazem, QStringLiteral("Pedidos"));
    tbsPedidosArmazem->setObjectName(QStringLiteral("tbsPedidosArmazem"));
    tbsInconsistencias = new TTabSheet(pgcExpedicaoArmazem, QStringLiteral("Inconsistências"));
    tbsInconsistencias->setObjectName(QStringLiteral("tbsInconsistencias"));
    {
        auto *l = new QVBoxLayout(tbsPedidosArmazem);
        auto *grade = new TcxGrid(tbsPedidosArmazem);
        tvPedidosArmazem = grade->AddView();
        tvPedidosArmazem->setObjectName(QStringLiteral("tvPedidosArmazem"));
        tvPedidosArmazem->ReadOnly = true;
        tvPedidosArmazem->AddColumn(QStringLiteral("DESCRICAO_PEDIDO"), QStringLiteral("Pedido"), 160);
        tvPedidosArmazem->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 60);
        tvPedidosArmazem->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220);
        tvPedidosArmazem->AddColumn(QStringLiteral("QUANTIDADE_EXPEDIDO"), QStringLiteral("Quantidade"), 80);
        tvPedidosArmazem->AddColumn(QStringLiteral("QUANTIDADE_PESO"), QStringLiteral("Peso"), 80);
        // This grid has no query of its own here; it shows the order items already behind
        // DS_Item_Pedido.
        tvPedidosArmazem->SetDataSource(DS_Item_Pedido);
        tvPedidosArmazem->ColumnsChanged();
        l->addWidget(grade, 1);
    }
    // The number of rows in this query also drives the form: AplicaEstadoImportacao uses it to
    // show or hide the tab and to enable the details button.
    Q_Inconsistencias = NovaQuery(this, QStringLiteral("Q_Inconsistencias"),
                                  QStringLiteral("SELECT /*PRG#4407*/ DISTINCT ID_ROMANEIO_DIVERGENCIA, TIPO, DESCRICAO FROM NOVRA_VEN.ROMANEIO_DIVERGENCIA\n"
                                                 " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY ID_ROMANEIO_DIVERGENCIA"));
    DS_Inconsistencias = new TDataSource(this);
    DS_Inconsistencias->SetDataSet(Q_Inconsistencias);
    {
        auto *l = new QVBoxLayout(tbsInconsistencias);
        auto *grade = new TcxGrid(tbsInconsistencias);
        tvInconsistencias = grade->AddView();
        tvInconsistencias->setObjectName(QStringLiteral("tvInconsistencias"));
        tvInconsistencias->ReadOnly = true;
        tvInconsistencias->AddColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 40);
        tvInconsistencias->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 600);
        tvInconsistencias->SetDataSource(DS_Inconsistencias);
        tvInconsistencias->ColumnsChanged();
        l->addWidget(grade, 1);
    }
    v->addWidget(pgcExpedicaoArmazem, 1);
    B_importar->OnClick = [this](QObject *s) { B_importarClick(s); };
    B_Detalhes->OnClick = [this](QObject *s) { B_DetalhesClick(s); };
    btnNotaRetorno->OnClick = [this](QObject *s) { btnNotaRetornoClick(s); };
    edtNotaRetorno->OnExit = [this](QObject *s) { edtNotaRetornoExit(s); };
    TSpeedButton *busca = btnNotaRetorno;
    // F3 in the edit does the same as the search button. The key is set to 0 before the click, the
    // VCL way to mark it as handled.
    edtNotaRetorno->OnKeyDown = [busca](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3) {
            key = 0;
            busca->Click();
        }
    };

    // Export batch formation
    Q_ItemPedidoExportacao = NovaQuery(
        this, QStringLiteral("Q_ItemPedidoExportacao"),
        QStringLiteral(
            "SELECT /*PRG#4407*/ E.ID_ITEM_PEDIDO_EXPORTACAO, P.SEQUENCIAL_PEDIDO, C.NOME_FANTAZIA NOME_CLIENTE, NF.NUMERO_DOCUMENTO, NF.SERIE,\n"
            "       NF.DATA_EMISSAO, NF.NOME_DEST, PR.CODIGO_PRODUTO, PR.DESCRICAO,\n"
            "       IT.QUANTIDADE - (SELECT NVL(SUM(O.QUANTIDADE_EXPORTADA), 0) FROM NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO O\n"
            "                         WHERE O.SEQUENCIAL_NOTA_SAIDA = E.SEQUENCIAL_NOTA_SAIDA AND O.CODIGO_MATERIAL = E.CODIGO_MATERIAL\n"
            "                           AND O.SEQUENCIAL_ITEM_PEDIDO <> E.SEQUENCIAL_ITEM_PEDIDO) QTDE_LOTE,\n"
            "       E.QUANTIDADE_EXPORTADA, E.NUMERO_RE,\n"
            "       P.SEQUENCIAL_PEDIDO || ' - ' || C.NOME_FANTAZIA GRUPO_PEDIDO,\n"
            "       'Formação Lote ' || ' - ' || NF.NUMERO_DOCUMENTO || ' - Série: ' || NF.SERIE || ' - Emissão: ' || TO_CHAR(NF.DATA_EMISSAO, 'DD/MM/YYYY')\n"
            "         || ' -  Cliente:' || NF.NOME_DEST GRUPO_NFE\n"
            "  FROM NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO E\n"
            "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO\n"
            "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
            "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
            "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
            "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = E.SEQUENCIAL_NOTA_SAIDA\n"
            "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
            "  LEFT JOIN (SELECT I.ID_NOTA_FISCAL, PN.CODIGO_MATERIAL, SUM(I.QUANTIDADE) QUANTIDADE FROM NOVRA_NFE.ITEM_NOTA I\n"
            "               JOIN NOVRA_VEN.PRODUTO PN ON I.CODIGO_PRODUTO = TO_CHAR(PN.CODIGO_PRODUTO)\n"
            "              GROUP BY I.ID_NOTA_FISCAL, PN.CODIGO_MATERIAL) IT\n"
            "    ON IT.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND IT.CODIGO_MATERIAL = E.CODIGO_MATERIAL\n"
            " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
            " ORDER BY GRUPO_PEDIDO, GRUPO_NFE, PR.CODIGO_PRODUTO"));
    // One row comes back for each tie. The note's quantities are summed by material before they
    // are joined, so a note with two lines of 60 and 40 for the same material gives one row with
    // 100 instead of two rows. That join is an outer one: a tie whose material is not in the note
    // is still listed, with no lot quantity.
    DS_ItemPedidoExportacao = new TDataSource(this);
    DS_ItemPedidoExportacao->SetDataSet(Q_ItemPedidoExportacao);
    auto *lote = new QVBoxLayout(tabRemessaFormacaoLote);
    auto *botoes = new QHBoxLayout;
    btnIncluiRemessaFormacaoLote = new TButton(tabRemessaFormacaoLote, QStringLiteral("Inclui Remessa Formação Lote"));
    btnIncluiRemessaFormacaoLote->setObjectName(QStringLiteral("btnIncluiRemessaFormacaoLote"));
    btnExcluiRemessaFormacaoLote = new TButton(tabRemessaFormacaoLote, QStringLiteral("Exclui Remessa Formação Lote"));
    btnExcluiRemessaFormacaoLote->setObjectName(QStringLiteral("btnExcluiRemessaFormacaoLote"));
    botoes->addWidget(btnIncluiRemessaFormacaoLote);
    botoes->addWidget(btnExcluiRemessaFormacaoLote);
    botoes->addStretch(1);
    lote->addLayout(botoes);
    // The ties grouped by order and batch note: the two group texts lead and the rows come in
    // their order.
    auto *grade = new TcxGrid(tabRemessaFormacaoLote);
    tvRemessaFormacaoLote = grade->AddView();
    tvRemessaFormacaoLote->setObjectName(QStringLiteral("tvRemessaFormacaoLote"));
    tvRemessaFormacaoLote->ReadOnly = true;
    tvRemessaFormacaoLote->AddColumn(QStringLiteral("GRUPO_PEDIDO"), QStringLiteral("Pedido:"), 180);
    tvRemessaFormacaoLote->AddColumn(QStringLiteral("GRUPO_NFE"), QStringLiteral("NFe"), 300);
    tvRemessaFormacaoLote->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 60);
    tvRemessaFormacaoLote->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200);
    // What the note still offers this order item: the note's quantity of the material less what
    // other order items took from it. With 100 in the note and 30 taken by others it shows 70,
    // even if this item already exports 50, because its own quantity is not subtracted.
    tvRemessaFormacaoLote->AddColumn(QStringLiteral("QTDE_LOTE"), QStringLiteral("Qtde Lote"), 80);
    tvRemessaFormacaoLote->AddColumn(QStringLiteral("QUANTIDADE_EXPORTADA"), QStringLiteral("Quantidade Exportado"), 110);
    tvRemessaFormacaoLote->AddColumn(QStringLiteral("NUMERO_RE"), QStringLiteral("Número RE"), 110);
    tvRemessaFormacaoLote->SetDataSource(DS_ItemPedidoExportacao);
    tvRemessaFormacaoLote->ColumnsChanged();
    lote->addWidget(grade, 1);
    btnIncluiRemessaFormacaoLote->OnClick = [this](QObject *s) { btnIncluiRemessaFormacaoLoteClick(s); };
    btnExcluiRemessaFormacaoLote->OnClick = [this](QObject *s) { btnExcluiRemessaFormacaoLoteClick(s); };
}

// ---- export batch formation -------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::HabilitaRemessaFormacaoLote()
{
    // MAX over the load list's orders gives 1 as soon as one order's category has the flag: 0, 1
    // and 0 give 1. As an aggregate without GROUP BY it returns one row even for a load list
    // without orders.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#4407*/ MAX(NVL(CP.VENDA_EXPORTACAO_LOTE, 0)) FROM NOVRA_VEN.PEDIDO P\n"
                                         "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                         " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    q->Open();
    const bool lote = q->Fields(0)->AsInteger() == 1;
    tabRemessaFormacaoLote->SetTabVisible(lote);
    // Without an export lot order the query is not opened here, which is why the delete button
    // tests whether it is active.
    if (!lote)
        return;
    // The rows are loaded before the page is brought to the front, and the form's height is
    // adjusted last, once the visible page is settled.
    ReabreRemessaFormacaoLote();
    PageControl1->setVisible(true);
    PageControl1->SetActivePage(tabRemessaFormacaoLote);
    AjustaAlturaFormulario();
}

// Closing and opening again makes the query run with the current load list number and read fresh
// rows. It serves both the first opening and the refresh after ties are added or deleted.
void TF_Faturamento_Detalhe_Romaneio::ReabreRemessaFormacaoLote()
{
    Q_ItemPedidoExportacao->Close();
    Q_ItemPedidoExportacao->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    Q_ItemPedidoExportacao->Open();
}

void TF_Faturamento_Detalhe_Romaneio::btnIncluiRemessaFormacaoLoteClick(QObject *)
{
    {
        // The inner block destroys the dialog before the grid is refreshed. The load list number
        // has to be set before ShowModal, as the dialog works for that load list while it is open.
        auto dialogo = std::make_unique<TF_FaturamentoRemessaFormacaoLote>(this);
        dialogo->FSequencialRomaneio = SequencialRomaneio();
        dialogo->ShowModal();
    }
    // The dialog's result is not looked at, so the ties are read again even when it was closed
    // without a change.
    ReabreRemessaFormacaoLote();
}

void TF_Faturamento_Detalhe_Romaneio::btnExcluiRemessaFormacaoLoteClick(QObject *)
{
    // With no current row there is no ID to delete, so the click ends before the question is
    // asked.
    if (!Q_ItemPedidoExportacao->Active() || Q_ItemPedidoExportacao->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir o registro?"), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Deletes the tie alone; the order item and the note stay. The ID comes from the query's
    // current row, although the grid has no column for it.
    auto q = NovaConsulta(QStringLiteral("DELETE /*PRG#4407*/ FROM NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE ID_ITEM_PEDIDO_EXPORTACAO = :ID"));
    q->ParamByName(QStringLiteral("ID"))->SetValue(Q_ItemPedidoExportacao->FieldByName(QStringLiteral("ID_ITEM_PEDIDO_EXPORTACAO"))->Value());
    q->ExecSQL();
    // A full reload is needed, not just the removal of one row: other ties to the same note and
    // material get a higher QTDE_LOTE once this quantity is gone. If the deleted tie had 30,
    // theirs rise by 30.
    ReabreRemessaFormacaoLote();
}

// ---- warehouse shipment ------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::AplicaEstadoImportacao()
{
    // The state is read from the database each time instead of being kept in the form, so this
    // gives the right picture after an import, an undo, a cancelled file choice or an error. There
    // are three outcomes: not imported, imported with inconsistencies, and imported without them.
    const double romaneio = SequencialRomaneio();
    const bool importado = RemessaImportada(romaneio);
    // The caption just follows the state. B_importarClick does not read it; it asks
    // RemessaImportada again before choosing between import and undo.
    B_importar->SetCaption(importado ? QStringLiteral("Desfazer &Importar") : QStringLiteral("&Importar"));
    // Both import and undo are available only while the pending box of F_Faturamento is checked,
    // and not at all without that form.
    B_importar->setEnabled(F_Faturamento && F_Faturamento->cbPendentes->isChecked());
    int inconsistencias = 0;
    // When nothing is imported the query is left as it was. Old rows may remain in it, but the
    // count stays 0 and the tab is hidden.
    if (importado) {
        Q_Inconsistencias->Close();
        Q_Inconsistencias->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
        Q_Inconsistencias->Open();
        // The query has no TIPO filter, so this number can be higher than that of
        // InconsistenciasRemessa, which counts type 'O' alone.
        inconsistencias = Q_Inconsistencias->RecordCount();
    }
    tbsInconsistencias->SetTabVisible(importado && inconsistencias > 0);
    // Inconsistencies tab and details button exclude each other: with 2 rows the tab shows and the
    // button is off, with 0 rows the reverse. Before an import neither is available.
    B_Detalhes->setEnabled(importado && inconsistencias == 0);
    // The return note cannot be changed while a file is imported; the import has to be undone
    // first. The list's type is spelled out because the two pointers have different classes and no
    // common type could be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{edtNotaRetorno, btnNotaRetorno}) {
        w->setEnabled(!importado);
        SetColor(w, importado ? kMenu : kJanela);
    }
    lblSituacaoImportacao->SetCaption(!importado           ? QString()
                                      : inconsistencias > 0 ? QStringLiteral("Inconsistências: %1").arg(inconsistencias)
                                                            : QStringLiteral("Arquivo importado."));
}

// Lets the user pick a return note from the global search. It offers notes whose supplier is the
// same entity as the load list's warehouse and that no load list uses yet, newest first. Because
// of that last condition, the note already saved on this load list is not offered either.
void TF_Faturamento_Detalhe_Romaneio::btnNotaRetornoClick(QObject *)
{
    TQuery *r = Romaneio();
    SetActiveControl(edtNotaRetorno);
    // The search form and its query are shared, so the query is closed before its text is
    // replaced, and the result column and search mode are set again for this search.
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(
        QStringLiteral("SELECT /*PRG#4407*/ NE.NOTA_ENTRADA \"Numero Nota\", TO_CHAR(NE.SEQUENCIAL_NOTA_ENTRADA) || '         ' \"Chave\",\n"
                       "       NE.DATA_EMISSAO \"Data Emissão\"\n"
                       "  FROM NOVRA_MAT.NOTA_ENTRADA NE\n"
                       "  JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR\n"
                       "  JOIN NOVRA_VEN.ARMAZEM_EXPORTACAO A ON A.ID_ENTIDADE = F.ID_ENTIDADE\n"
                       " WHERE A.ID_ARMAZEM_EXPORTACAO = :ID_ARMAZEM_EXPORTACAO\n"
                       "   AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA)\n"
                       " ORDER BY NE.DATA_EMISSAO DESC, NE.NOTA_ENTRADA"));
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("ID_ARMAZEM_EXPORTACAO"))
        ->SetValue(r->FieldByName(QStringLiteral("ID_ARMAZEM_EXPORTACAO"))->Value());
    // The value wanted back is the second column, "Chave". The SQL pads it with blanks, hence the
    // trimming before it is converted to a number.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant v = F_PesquisaGlobal->Open();
    // A search closed without a choice ends here, before Edit, so the record is not put into edit
    // mode for nothing.
    if (v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty())
        return;
    if (!EmEdicao(r))
        r->Edit();
    r->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(v.toString().trimmed().toDouble());
    // Setting the field from code is not an exit from the edit control, so the handler is called
    // directly to fill the note's number and date.
    edtNotaRetornoExit(edtNotaRetorno);
}

// Copies the number and date of the note whose key was entered into the load list record. Outside
// edit mode it does nothing, so merely passing through the control does not change the record.
void TF_Faturamento_Detalhe_Romaneio::edtNotaRetornoExit(QObject *)
{
    TQuery *r = Romaneio();
    if (!EmEdicao(r))
        return;
    const QVariant nota = r->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#4407*/ NOTA_ENTRADA, DATA_EMISSAO FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"));
    q->ParamByName(QStringLiteral("N"))->SetValue(nota);
    q->Open();
    // An unknown key finds no row, and neither does an empty one, since a comparison with NULL is
    // not true in SQL. Number and date are then both cleared, so those of a previous note do not
    // stay beside the new key.
    r->FieldByName(QStringLiteral("NOTA_ENTRADA"))->SetValue(q->IsEmpty() ? QVariant() : q->Fields(0)->Value());
    r->FieldByName(QStringLiteral("DATA_EMISSAO"))->SetValue(q->IsEmpty() ? QVariant() : q->Fields(1)->Value());
}

// One button for two actions: it undoes the import if the load list has one and imports a file
// otherwise. Unsaved changes are stored first, and whatever the outcome the controls are set again
// from the database.
void TF_Faturamento_Detalhe_Romaneio::B_importarClick(QObject *)
{
    TQuery *r = Romaneio();
    // The import works on the stored ROMANEIO row and reads its warehouse from there, so pending
    // edits must be saved before it starts. Edit is called again afterwards so the user goes on in
    // the mode they were in.
    if (EmEdicao(r)) {
        F_Faturamento->grava_romaneio = true;
        Grava();
        r->Edit();
    }
    // The test stands before the choice of action, so the undo needs a return note as well.
    if (r->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->IsNull()) {
        MessageBox(QStringLiteral("É necessário informar a Nota de Retorno! "), Caption(), MB_OK | MB_ICONERROR);
        return;
    }
    const double romaneio = SequencialRomaneio();
    try {
        if (RemessaImportada(romaneio)) {
            DesfazImportacaoRemessa(romaneio);
        } else {
            // The return value is not needed: a refused file has already shown its own message, a
            // cancelled choice needs none, and the refresh below is the same in each case.
            ImportaArquivoRemessa(
                romaneio,
                [] { return OpenFileDialog(QStringLiteral("Arquivo de Retorno do Armazém"), QStringLiteral("Arquivos texto (*.txt)|*.TXT|Todos (*.*)|*.*")); },
                Caption());
        }
    } catch (...) {
        // An error may come before or after a change in the database, so the controls are set from
        // the stored state rather than from what was attempted. The record is put in edit mode if
        // it is not, and the same exception then goes on to the caller.
        AplicaEstadoImportacao();
        if (!EmEdicao(r))
            r->Edit();
        throw;
    }
    // Reached after a success, a refusal and a cancelled choice alike. The items are opened again
    // because an import or undo may have changed them on the server.
    AplicaEstadoImportacao();
    AbreItens();
}

// Opens the details of the imported file. AplicaEstadoImportacao enables the button only for an
// import without inconsistencies. The lots are loaded before the window is shown, and the window
// is destroyed on return without refreshing this form.
void TF_Faturamento_Detalhe_Romaneio::B_DetalhesClick(QObject *)
{
    auto detalhes = std::make_unique<TF_Faturamento_Detalhe_Romaneio_Remessa>(this);
    detalhes->AbreLotes(SequencialRomaneio());
    detalhes->ShowModal();
}
