// The item's import data ("Importação"): the declaration and its clearance, the exporter, the
// import taxes, the form of the import with its intermediary and route, and the declaration's
// additions, each edited in the addition dialog and written at once.
#include "db/DatabaseError.h"
#include "db/UpdateSQL.h"
#include "framework/U_PesquisaGlobal2.h"
#include "incoming/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QRadioButton>

namespace {

// CODIGO_FABRICANTE holds the manufacturer's entity number as text, hence the TO_CHAR on both
// sides of the join. Several suppliers may share one entity; the MIN subquery takes the lowest
// supplier code, so an entity held by suppliers 7 and 12 yields the row of 7 and does not list the
// addition twice. The left join keeps an addition whose manufacturer matches no supplier, with a
// null name. Equal addition numbers are ordered by key, so the list does not shuffle between
// openings.
const char *const kAdicoes =
    "SELECT /*PRG #1757*/ A.ID_ITEM_ENTRADA_ADICAO, A.SEQUENCIAL_ITEM_ENTRADA, A.NUMERO_ADICAO, A.CODIGO_FABRICANTE, A.DESCONTO, A.ID_ITEM_NOTA,\n"
    "       F.RAZAO_SOCIAL RAZAO_SOCIAL_FABRICANTE, F.CODIGO_FORNECEDOR\n"
    "  FROM NOVRA_MAT.ITEM_ENTRADA_ADICAO A\n"
    "  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON TO_CHAR(F.ID_ENTIDADE) = A.CODIGO_FABRICANTE\n"
    "   AND F.CODIGO_FORNECEDOR = (SELECT MIN(F2.CODIGO_FORNECEDOR) FROM NOVRA_MAT.FORNECEDOR F2 WHERE TO_CHAR(F2.ID_ENTIDADE) = A.CODIGO_FABRICANTE)\n"
    " WHERE A.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA\n"
    " ORDER BY A.NUMERO_ADICAO, A.ID_ITEM_ENTRADA_ADICAO";

// The group's choices in a grid of `colunas` columns, to keep the page low.
void emColunas(TCustomRadioGroup *g, int colunas)
{
    // The buttons are the group's direct children and come back in the order they were added,
    // which is the order of the choices. The group must therefore have its items before this
    // function is called.
    const QList<QRadioButton *> opcoes = g->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
    // A widget holds one layout at a time, so the old one has to go before the grid can be
    // installed. Deleting a layout does not delete the buttons in it, as they belong to the group.
    delete g->layout();
    auto *grade = new QGridLayout(g);
    grade->setContentsMargins(4, 2, 4, 2);
    grade->setVerticalSpacing(0);
    // Fills row by row: with 4 columns, choice 6 lands in row 1, column 2, both counted from 0.
    // The column count must be above zero, since it is a divisor.
    for (int n = 0; n < opcoes.size(); ++n)
        grade->addWidget(opcoes[n], n / colunas, n % colunas);
}

}  // namespace

// ---- The page ---------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::montaImportacao()
{
    // Builds the page's widgets and binds them to field names; the handlers are attached by
    // ligaImportacao, which needs the pointers set here.
    TS_Importacao = NovaAba(PageControl1, QStringLiteral("Importação"), "TS_Importacao");
    auto *v = new QHBoxLayout(TS_Importacao);
    v->setContentsMargins(2, 2, 2, 2);
    auto *paginas = new TPageControl(TS_Importacao);
    paginas->setObjectName(QStringLiteral("PageControlImportacao"));
    v->addWidget(paginas, 1);

    // Each row of the declaration its own grid: one shared grid widened the page past the editor.
    TTabSheet *di = NovaAba(paginas, QStringLiteral("Declaração de Importação"), "TabDeclaracaoImportacao");
    auto *linhas = new QVBoxLayout(di);
    linhas->setContentsMargins(2, 0, 2, 0);
    linhas->setSpacing(0);
    // Adds one more panel below the previous ones and returns it, so that each form builder lays
    // out its own row.
    auto linha = [di, linhas] {
        auto *p = new TPanel(di);
        linhas->addWidget(p);
        return p;
    };
    TPanel *l1 = linha();
    TFormBuilder d(l1);
    cxDBRadioGroup2 = d.Poe(new TDBRadioGroup(l1, QStringLiteral("Tipo DI")), 3);
    cxDBRadioGroup2->setObjectName(QStringLiteral("cxDBRadioGroup2"));
    cxDBRadioGroup2->SetItems({QStringLiteral("Declaração de Importação"), QStringLiteral("Declaração Simplificada de Importação")});
    // Stored values run parallel to the captions: the first choice writes "0", the second "1". A
    // caption added or moved needs the same change here.
    cxDBRadioGroup2->Values = {QStringLiteral("0"), QStringLiteral("1")};
    cxDBRadioGroup2->SetDataField(QStringLiteral("TIPO_DI"));
    // Comes after SetItems because emColunas rearranges buttons that already exist.
    emColunas(cxDBRadioGroup2, 2);
    TFormBuilder d2(linha());
    d2.Campo(QStringLiteral("Número DI"), "DBEditNumeroDI", "NUMERO_DI", 100);
    d2.Campo(QStringLiteral("Ato Concessório Drawback"), "DBEditNumeroAcdraw", "NUMERO_ACDRAW", 100);
    d2.Data(QStringLiteral("Data Registro DI"), "DBEditDataRegistroDI", "DATA_REGISTRO_DI");
    TFormBuilder d3(linha());
    DBEdit66 = d3.Campo(QStringLiteral("UF Desembaraço"), "DBEdit66", "UF_DESEMBARACO", 40);
    // Capitals as typed, since the code is looked up against ESTADO.UF, where codes are in
    // capitals, as in 'EX'.
    DBEdit66->SetCharCase(TEditCharCase::ecUpperCase);
    B_UF_Desembaracao = d3.Lupa("B_UF_Desembaracao");
    // Shows the state's name, which DBEdit66Exit writes when the code is left.
    d3.Texto("DBTextUFDesembaraco", "UF_DESEMBARACO_DESCRICAO", 1);
    TFormBuilder d4(linha());
    d4.Campo(QStringLiteral("Local Desembaraço"), "DBEditLocalDesembaraco", "LOCAL_DESEMBARACO", 160);
    d4.Data(QStringLiteral("Data Desembaraço"), "DBEditDataDesembaraco", "DATA_DESEMBARACO");
    TFormBuilder d5(linha());
    DBEdtExportador = d5.Campo(QStringLiteral("Exportador"), "DBEdtExportador", "CODIGO_FORNECEDOR_EXPORTADOR", 70);
    B_exportador = d5.Lupa("B_exportador");
    // Shows the supplier's name, filled by DBEdtExportadorExit from the code beside it.
    d5.Texto("DBTextExportador", "RAZAO_FORNECEDOR_EXPORTADOR", 3);
    // Takes up the spare height, so the rows stay together at the top.
    linhas->addStretch(1);

    TTabSheet *valores = NovaAba(paginas, QStringLiteral("Valores"), "TabValoresImportacao");
    TFormBuilder vl(valores);
    vl.Campo(QStringLiteral("Base Cálculo Imposto"), "DBEditBaseImportacao", "BASE_CALCULO_IMPORTACAO", 90);
    vl.Campo(QStringLiteral("Despesas Aduaneiras"), "DBEditDespesasAduaneiras", "DESPESAS_ADUANEIRAS", 90);
    vl.Linha();
    vl.Campo(QStringLiteral("Valor Imposto Importação"), "DBEditImpostoImportacao", "VALOR_IMPOSTO_IMPORTACAO", 90);
    vl.Campo(QStringLiteral("Valor IOF"), "DBEditIOF", "IOF", 90);

    TTabSheet *inter = NovaAba(paginas, QStringLiteral("Intermediador"), "TabIntermediador");
    auto *lados = new QHBoxLayout(inter);
    lados->setContentsMargins(2, 2, 2, 2);
    rgViaTransporteIntermediador = new TDBRadioGroup(inter, QStringLiteral("Via Transporte Intermediador"));
    rgViaTransporteIntermediador->setObjectName(QStringLiteral("rgViaTransporteIntermediador"));
    rgViaTransporteIntermediador->SetItems({QStringLiteral("Marítima"), QStringLiteral("Fluvial"), QStringLiteral("Lacustre"), QStringLiteral("Aérea"),
                                            QStringLiteral("Postar"), QStringLiteral("Ferroviária"), QStringLiteral("Rodoviária"),
                                            QStringLiteral("Conduto / Rede Transmissão"), QStringLiteral("Meios Próprios"),
                                            QStringLiteral("Entrada / Saída Ficta"), QStringLiteral("Courier"), QStringLiteral("Em mãos"),
                                            QStringLiteral("Por reboque")});
    QStringList vias;
    // The stored values count from 1 while ItemIndex counts from 0: "Marítima" is index 0 and is
    // stored as "1", "Por reboque" is index 12 and is stored as "13". The limit must equal the
    // number of captions above.
    for (int n = 1; n <= 13; ++n)
        vias << QString::number(n);
    rgViaTransporteIntermediador->Values = vias;
    rgViaTransporteIntermediador->SetDataField(QStringLiteral("TPVIA_TRANSPORTE_INTERMEDIARIO"));
    // Thirteen choices in four columns take four rows, the last with a single button.
    emColunas(rgViaTransporteIntermediador, 4);
    lados->addWidget(rgViaTransporteIntermediador, 3);
    auto *direita = new TPanel(inter);
    lados->addWidget(direita, 2);
    TFormBuilder it(direita);
    // The caption is a label of its own, and the edit below gets an empty one, so that
    // mostraImportacao can hide both together when the route is not by sea.
    lblValorAdicionalRenov = it.Rotulo(QStringLiteral("Valor Adicional Renovação M. Mercante"), "lblValorAdicionalRenov");
    lblValorAdicionalRenov->setWordWrap(true);
    DBEditValorAdicionalRenov = it.Campo(QString(), "DBEditValorAdicionalRenov", "IMPORT_VALOR_ADICIONAL_RENOV", 90);
    it.Linha();
    rgTipoIntermediador = it.Poe(new TDBRadioGroup(direita, QStringLiteral("Tipo Intermediador")), 4);
    rgTipoIntermediador->setObjectName(QStringLiteral("rgTipoIntermediador"));
    rgTipoIntermediador->SetItems({QStringLiteral("Importação por conta própria"), QStringLiteral("Importação por conta e ordem"),
                                   QStringLiteral("Importação por encomenda")});
    // Here too the stored value is one above the index: "por conta e ordem" is stored as "2" but
    // is ItemIndex 1. The handlers test the index, not the stored value.
    rgTipoIntermediador->Values = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    rgTipoIntermediador->SetDataField(QStringLiteral("IMPORT_TIPO_INTERMEDIADOR"));
        it.Linha();
    lblIntermediador = it.Rotulo(QStringLiteral("Intermediador"), "lblIntermediador");
    edIntermediador = it.Campo(QString(), "edIntermediador", "IMPORT_ID_ENTIDADE_INTER", 70);
    // A second name for the same edit: mostraImportacao hides it as edIntermediador, while the
    // look-up and the exit handler use DBIntermediador.
    DBIntermediador = edIntermediador;
    b_Intermediador = it.Lupa("b_Intermediador");
    DBTextIntermediador = it.Texto("DBTextIntermediador", "NOME_INTERMEDIADOR", 1);

    // The declaration's additions, changed only through their dialog.
    TTabSheet *adicoes = NovaAba(paginas, QStringLiteral("Adição"), "TabAdicao");
    TFormBuilder a(adicoes);
    SpeedButton12 = a.Botao(QStringLiteral("Adiciona"), "SpeedButton12");
    SpeedButton13 = a.Botao(QStringLiteral("Modifica"), "SpeedButton13");
    SpeedButton14 = a.Botao(QStringLiteral("Exclui"), "SpeedButton14");
    a.Linha();
    DBGridAdicao = a.Poe(new TDBGrid(adicoes), 3);
    DBGridAdicao->setMinimumHeight(60);
    DBGridAdicao->setObjectName(QStringLiteral("DBGridAdicao"));
    DBGridAdicao->AddColumn(QStringLiteral("NUMERO_ADICAO"), QStringLiteral("Número Adição"), 90);
    DBGridAdicao->AddColumn(QStringLiteral("CODIGO_FABRICANTE"), QStringLiteral("Código Fabricante"), 100);
    DBGridAdicao->AddColumn(QStringLiteral("DESCONTO"), QStringLiteral("Desconto"), 80);
    // No typing in the cells: a row goes through the dialog, and Q_AdicaoBeforePost relies on that
    // dialog when it refuses a post.
    DBGridAdicao->SetReadOnly(true);
    // The grid's own menu: its keys answer only in the grid.
    auto *menu = new TPopupMenu(DBGridAdicao);
    menu->AttachTo(DBGridAdicao);
    menu->Add(QStringLiteral("Adiciona"), QStringLiteral("Ins"))->OnClick = [this](QObject *s) { SpeedButton12Click(s); };
    menu->Add(QStringLiteral("Modifica"), QStringLiteral("Return"))->OnClick = [this](QObject *s) { SpeedButton13Click(s); };
    menu->Add(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"))->OnClick = [this](QObject *s) { SpeedButton14Click(s); };
    // A double click is a third way to modify, besides the button and Return. SpeedButton13Click
    // itself checks that there is a row, so a double click on an empty grid does nothing.
    DBGridAdicao->OnDblClick = [this](QObject *s) { SpeedButton13Click(s); };
}

// Creates the additions' query with its update statements and attaches the page's handlers. It
// must follow montaImportacao, whose widgets it dereferences without a null check, and run once: a
// second run would wrap the click handlers of the two radio groups again.
void TF_Nota_Entrada_Detalhe_Item_Novo::ligaImportacao()
{
    // The query is only prepared here. abreAdicoes opens it, once there is an item to supply the
    // parameter.
    Q_Adicao = NovaQuery(this, QStringLiteral("Q_Adicao"), QString::fromUtf8(kAdicoes));
    // The query joins the supplier table, so its rows cannot simply be written back. These three
    // statements write the addition's own table and leave the joined name and supplier code out.
    Upd_Adiciao = new TUpdateSQL(this);
    Upd_Adiciao->setObjectName(QStringLiteral("Upd_Adiciao"));
    // An incoming item's addition belongs to no outgoing item: that key stays 0.
    Upd_Adiciao->InsertSQL.SetText(QStringLiteral(
        "INSERT /*PRG #1757*/ INTO NOVRA_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, SEQUENCIAL_ITEM_ENTRADA, NUMERO_ADICAO, CODIGO_FABRICANTE,\n"
        "  DESCONTO, ID_ITEM_NOTA) VALUES (:ID_ITEM_ENTRADA_ADICAO, :SEQUENCIAL_ITEM_ENTRADA, :NUMERO_ADICAO, :CODIGO_FABRICANTE, :DESCONTO, 0)"));
    // The row is found by the OLD_ key, its value before the edit, so the match holds even though
    // the statement also sets the key.
    Upd_Adiciao->ModifySQL.SetText(QStringLiteral(
        "UPDATE /*PRG #1757*/ NOVRA_MAT.ITEM_ENTRADA_ADICAO SET ID_ITEM_ENTRADA_ADICAO = :ID_ITEM_ENTRADA_ADICAO,\n"
        "       SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA, NUMERO_ADICAO = :NUMERO_ADICAO, CODIGO_FABRICANTE = :CODIGO_FABRICANTE, DESCONTO = :DESCONTO\n"
        " WHERE ID_ITEM_ENTRADA_ADICAO = :OLD_ID_ITEM_ENTRADA_ADICAO"));
    Upd_Adiciao->DeleteSQL.SetText(
        QStringLiteral("DELETE /*PRG #1757*/ FROM NOVRA_MAT.ITEM_ENTRADA_ADICAO WHERE ID_ITEM_ENTRADA_ADICAO = :OLD_ID_ITEM_ENTRADA_ADICAO"));
    // Changes are held in the dataset and reach the table through the update object's statements.
    Q_Adicao->SetCachedUpdates(true);
    Q_Adicao->SetUpdateObject(Upd_Adiciao);
    // Field objects exist once the query is open, and abreAdicoes reopens it often, so the format
    // is set again after each opening. A discount of 0 shows as zero with two decimals, not as a
    // blank.
    Q_Adicao->AfterOpen = [](TDataSet *ds) { ds->FieldByName(QStringLiteral("DESCONTO"))->DisplayFormat = QStringLiteral("###,###,##0.00"); };
    Q_Adicao->AfterInsert = [this](TDataSet *ds) { Q_AdicaoAfterInsert(ds); };
    Q_Adicao->BeforePost = [this](TDataSet *ds) { Q_AdicaoBeforePost(ds); };
    DS_Adicao = new TDataSource(this);
    DS_Adicao->setObjectName(QStringLiteral("DS_Adicao"));
    DS_Adicao->SetDataSet(Q_Adicao);
    DBGridAdicao->SetDataSource(DS_Adicao);

    B_UF_Desembaracao->OnClick = [this](QObject *s) { B_UF_DesembaracaoClick(s); };
    DBEdit66->OnExit = [this](QObject *s) { DBEdit66Exit(s); };
    B_exportador->OnClick = [this](QObject *s) { B_exportadorClick(s); };
    DBEdtExportador->OnExit = [this](QObject *s) { DBEdtExportadorExit(s); };
    b_Intermediador->OnClick = [this](QObject *s) { b_IntermediadorClick(s); };
    DBIntermediador->OnExit = [this](QObject *s) { DBIntermediadorExit(s); };
    // Each edit is paired with the button that searches for it, so one loop gives all three the F3
    // key.
    const std::pair<TDBEdit *, TSpeedButton *> lupas[] = {{DBEdit66, B_UF_Desembaracao}, {DBEdtExportador, B_exportador}, {DBIntermediador, b_Intermediador}};
    for (const auto &l : lupas) {
        // The button is copied out of the pair because the handler outlives this local array.
        TSpeedButton *botao = l.second;
        l.first->OnKeyDown = [botao](QObject *, int &key, Qt::KeyboardModifiers) {
            // A disabled button disables its key as well, so F3 cannot open a search the form has
            // closed.
            if (key == VK_F3 && botao->isEnabled()) {
                // Zero marks the key as handled, so it goes no further once the search has been
                // opened.
                key = 0;
                botao->Click();
            }
        };
    }
    // The groups write their field on the click first.
    TNotifyEvent gravaTipo = rgTipoIntermediador->OnClick, gravaVia = rgViaTransporteIntermediador->OnClick;
    // The group's previous handler is kept by copy and run first; rgTipoIntermediadorClick then
    // works on a field that already holds the new choice. A group without a previous handler skips
    // that step.
    rgTipoIntermediador->OnClick = [this, gravaTipo](QObject *s) {
        if (gravaTipo)
            gravaTipo(s);
        rgTipoIntermediadorClick(s);
    };
    // Same wrapping as above, so the route's field is written before the surcharge is reset and
    // the page redrawn.
    rgViaTransporteIntermediador->OnClick = [this, gravaVia](QObject *s) {
        if (gravaVia)
            gravaVia(s);
        rgViaTransporteIntermediadorClick(s);
    };
    SpeedButton12->OnClick = [this](QObject *s) { SpeedButton12Click(s); };
    SpeedButton13->OnClick = [this](QObject *s) { SpeedButton13Click(s); };
    SpeedButton14->OnClick = [this](QObject *s) { SpeedButton14Click(s); };
}

// Brings the page in line with the current choices and item. Both group handlers end here, so a
// click also reads the additions again.
void TF_Nota_Entrada_Detalhe_Item_Novo::mostraImportacao()
{
    const int tipo = rgTipoIntermediador->ItemIndex();
    // Index 1 is import on another's account and order, index 2 import by commission. With index
    // 0, own account, or -1, nothing chosen, there is no intermediary to show.
    const bool intermediador = tipo == 1 || tipo == 2;
    for (QWidget *w : {static_cast<QWidget *>(lblIntermediador), static_cast<QWidget *>(edIntermediador), static_cast<QWidget *>(b_Intermediador),
                       static_cast<QWidget *>(DBTextIntermediador)})
        w->setVisible(intermediador);
    // The first route is by sea, the one for which the surcharge is shown. With no route chosen
    // the index is -1 and the surcharge stays hidden.
    const bool maritima = rgViaTransporteIntermediador->ItemIndex() == 0;
    lblValorAdicionalRenov->setVisible(maritima);
    DBEditValorAdicionalRenov->setVisible(maritima);
    abreAdicoes();
}

// Reads the additions of the current item. Closing comes first, so that without an active item the
// grid is left empty and does not keep the rows of the previous one.
void TF_Nota_Entrada_Detalhe_Item_Novo::abreAdicoes()
{
    Q_Adicao->Close();
    if (!MainTableItem || !MainTableItem->Active())
        return;
    // The key is copied at this moment and does not follow the item: whoever moves to another
    // item, or stores a new one, has to call this method again. A null key matches no row.
    Q_Adicao->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetValue(campo("SEQUENCIAL_ITEM_ENTRADA")->Value());
    Q_Adicao->Open();
}

// ---- Look-ups ---------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::B_UF_DesembaracaoClick(QObject *)
{
    FocaControle(DBEdit66);
    // "EX" (abroad) is never a clearance state.
    const QVariant v = F_PesquisaGlobal2->Open(QStringLiteral("SELECT /*PRG #1757*/ E.UF \"UF\", E.NOME \"Descrição\" FROM NOVRA_MAT.ESTADO E\n"
                                                              " WHERE E.UF <> 'EX' ORDER BY E.UF"),
                                               1, 2, 1, pgWordSearch);
    // A null result means nothing was chosen. Returning before Edit leaves the item in the state
    // it had.
    if (v.isNull() || !MainTableItem)
        return;
    // A field takes a value only while its dataset is in edit or insert state.
    if (!editando())
        MainTableItem->Edit();
    campo("UF_DESEMBARACO")->SetValue(v);
    // Setting the field from code does not leave the edit, so the exit handler is called directly
    // to fill in the state's name.
    DBEdit66Exit(B_UF_Desembaracao);
}

// Keeps the state's name in step with its code. An empty code clears the name, and 'EX' is
// filtered out here as in the search, so typing it is no way round the list. The code itself is
// left as typed.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit66Exit(QObject *)
{
    if (!editando())
        return;
    const QString uf = campo("UF_DESEMBARACO")->AsString().trimmed();
    escreveItem("UF_DESEMBARACO_DESCRICAO", uf.isEmpty() ? QVariant()
                                                         : BuscaValor(QStringLiteral("NOVRA_MAT.ESTADO"), QStringLiteral("NOME"), QStringLiteral("UF"),
                                                                      QStringLiteral("UF <> 'EX'"), uf));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_exportadorClick(QObject *)
{
    FocaControle(DBEdtExportador);
    const QVariant v = F_PesquisaGlobal2->Open(QStringLiteral("SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\", "
                                                              "F.CGC \"CGC\", F.NOME_FANTASIA \"Fantasia\"\n"
                                                              "  FROM NOVRA_MAT.FORNECEDOR F WHERE F.SITUACAO = 'A' ORDER BY F.RAZAO_SOCIAL"),
                                               1, 1, 1, pgWordSearch);
    if (v.isNull() || !MainTableItem)
        return;
    if (!editando())
        MainTableItem->Edit();
    // The supplier code is the first column of the search, which lists active suppliers alone.
    campo("CODIGO_FORNECEDOR_EXPORTADOR")->SetValue(v);
    DBEdtExportadorExit(B_exportador);
}

// Derives two fields from the supplier code, the name and the entity number, which must change
// together. A code that is unknown or belongs to an inactive supplier clears both but remains in
// the edit.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdtExportadorExit(QObject *)
{
    if (!editando())
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ F.RAZAO_SOCIAL, F.ID_ENTIDADE FROM NOVRA_MAT.FORNECEDOR F\n"
                                         " WHERE F.SITUACAO = 'A' AND F.CODIGO_FORNECEDOR = :CODIGO"));
    TField *c = campo("CODIGO_FORNECEDOR_EXPORTADOR");
    // An empty edit is passed as null. A comparison with null matches no row, so clearing the code
    // also clears the name and the entity through the same path.
    q->ParamByName(QStringLiteral("CODIGO"))->SetValue(c->AsString().trimmed().isEmpty() ? QVariant() : c->Value());
    q->Open();
    escreveItem("RAZAO_FORNECEDOR_EXPORTADOR", q->IsEmpty() ? QVariant() : q->Fields(0)->Value());
    escreveItem("ID_ENTIDADE_EXPORTADOR", q->IsEmpty() ? QVariant() : q->Fields(1)->Value());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_IntermediadorClick(QObject *)
{
    FocaControle(DBIntermediador);
    const QVariant v = F_PesquisaGlobal2->Open(QStringLiteral("SELECT /*PRG #1757*/ E.ID_ENTIDADE, E.NOME FROM NOVRA_VEN.ENTIDADE E ORDER BY E.NOME"), 1, 1, 1,
                                               pgWordSearch);
    if (v.isNull() || !MainTableItem)
        return;
    if (!editando())
        MainTableItem->Edit();
    // The first column, the entity number, is what the item stores; the name is filled by the exit
    // handler called next.
    campo("IMPORT_ID_ENTIDADE_INTER")->SetValue(v);
    DBIntermediadorExit(b_Intermediador);
}

// Fills in the intermediary's name and, unlike the exporter's handler, also rewrites the typed
// number. If 999 is typed and no such entity exists, both number and name become null, so no
// unknown entity stays on the item.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBIntermediadorExit(QObject *)
{
    if (!editando())
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ E.NOME, E.ID_ENTIDADE FROM NOVRA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = :ID"));
    TField *c = campo("IMPORT_ID_ENTIDADE_INTER");
    q->ParamByName(QStringLiteral("ID"))->SetValue(c->AsString().trimmed().isEmpty() ? QVariant() : c->Value());
    q->Open();
    escreveItem("NOME_INTERMEDIADOR", q->IsEmpty() ? QVariant() : q->Fields(0)->Value());
    escreveItem("IMPORT_ID_ENTIDADE_INTER", q->IsEmpty() ? QVariant() : q->Fields(1)->Value());
}

// ---- Form of the import and route -------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::rgTipoIntermediadorClick(QObject *)
{
    const int tipo = rgTipoIntermediador->ItemIndex();
    // Own account, or no choice, has no intermediary. Its two fields are cleared before their
    // edits are hidden, otherwise an invisible entity would be stored with the item.
    if (tipo != 1 && tipo != 2) {
        escreveItem("NOME_INTERMEDIADOR", QVariant());
        escreveItem("IMPORT_ID_ENTIDADE_INTER", QVariant());
    }
    mostraImportacao();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::rgViaTransporteIntermediadorClick(QObject *)
{
    // The surcharge goes with the sea route. Any other route sets it to 0 before its edit is
    // hidden, so an amount typed earlier does not stay behind unseen.
    if (rgViaTransporteIntermediador->ItemIndex() != 0)
        escreveItem("IMPORT_VALOR_ADICIONAL_RENOV", 0);
    mostraImportacao();
}

// ---- Additions --------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton12Click(QObject *)
{
    // An addition belongs to a stored item.
    if (editando()) {
        // The addition's row carries the item's key, so the item is stored first.
        salva();
        // The store may end the edit state. The item is put back into it, so that the user can go
        // on editing after the addition.
        if (!editando())
            MainTableItem->Edit();
        // Read again after the store, so that the query is bound to the key the item now has.
        abreAdicoes();
    }
    // The Ins key and the grid's menu call this handler without the button, so its state has to be
    // tested here.
    if (!SpeedButton12->isEnabled())
        return;
    TF_NotaEntradaDetalheItemAdicao_Novo *d = adicao();
    d->LigaAdicao(DS_Adicao);
    // When the item was not being edited, the query may still be closed, and a row can be added
    // only to an open one.
    if (!Q_Adicao->Active())
        abreAdicoes();
    d->NovoRegistro(Q_Adicao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton13Click(QObject *)
{
    // Reached by button, Return, menu and double click alike; with a disabled button, a closed
    // query or no rows, nothing opens.
    if (!SpeedButton13->isEnabled() || !Q_Adicao->Active() || Q_Adicao->IsEmpty())
        return;
    TF_NotaEntradaDetalheItemAdicao_Novo *d = adicao();
    d->LigaAdicao(DS_Adicao);
    d->AlteraRegistro(Q_Adicao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton14Click(QObject *)
{
    if (!SpeedButton14->isEnabled() || !Q_Adicao->Active() || Q_Adicao->IsEmpty())
        return;
    adicao()->ExcluiRegistro(Q_Adicao, true, 0);
}

// Gives a new addition its keys before the user types anything: its own number from the database
// sequence and the parent's from the current item. A cancelled addition leaves a gap in the
// sequence, which does no harm, as the number only has to be unique.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_AdicaoAfterInsert(TDataSet *ds)
{
    ds->FieldByName(QStringLiteral("ID_ITEM_ENTRADA_ADICAO"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_ITEM_ENTRADA_ADICAO")));
    ds->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetValue(campo("SEQUENCIAL_ITEM_ENTRADA")->Value());
}

// Last check before an addition is posted: it needs a number and a manufacturer code. Only
// emptiness is tested, with blanks counted as empty; whether the code matches a supplier is not
// looked up here.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_AdicaoBeforePost(TDataSet *ds)
{
    auto vazio = [ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c))->AsString().trimmed().isEmpty(); };
    // Shows the message, brings the dialog back to the front if it is open, and raises the silent
    // exception of Abort. That cancels the post and leaves the row in edit, so code after a call
    // to recusa does not run and one missing field is reported at a time.
    auto recusa = [this](const QString &texto) {
        MessageBox(texto, QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        if (adicao()->isVisible())
            adicao()->activateWindow();
        Abort();
    };
    if (vazio("NUMERO_ADICAO"))
        recusa(QStringLiteral("O campo número adição deve ser informado!"));
    if (vazio("CODIGO_FABRICANTE"))
        recusa(QStringLiteral("Código do Fabricante inválido ou não informado!"));
}
