// The item editor's asset data: the "Patrimônio" tab laid out by the asset operation, its
// look-ups, the initial asset code, the registration of the assets at the item's first save and
// their update at later saves, the units' serials and plates, the units spread over cost objects,
// and the immediate save the asset and CIAP pages use to store the item row before their own rows
// are written.
#include "db/DatabaseError.h"
#include "db/UpdateSQL.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"
#include "vcl/Menus.h"

#include <QBoxLayout>
#include <QLocale>

namespace {

using nota_entrada::pintaEditavel;

// A missing field, a null and text made only of spaces all count as empty, so callers can pass the
// result of a field lookup without testing the pointer first.
bool vazio(TField *f) { return !f || f->IsNull() || f->AsString().trimmed().isEmpty(); }

// A number of the item written into a search statement: digits only, never typed text.
QString numeroSql(double v) { return QString::number(v, 'f', 0); }

// Runs a screen event's work so that no exception leaves the handler. EAbort is swallowed because
// Abort() is the silent way to stop, used once the user has already been told; any other exception
// goes to the application's handler, which reports it.
void protege(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const EAbort &) {
    } catch (...) {
        Application()->HandleException(std::current_exception());
    }
}

// The header dataset of the open note, or null when the detail form does not exist, has no table
// or its table is closed. Callers must test for null before reading a field.
TDataSet *notaAtual()
{
    TF_Nota_Entrada_Detalhe_Novo *d = F_Nota_Entrada_Detalhe_Novo;
    return d && d->MainTable && d->MainTable->Active() ? d->MainTable : nullptr;
}

// One upper-case letter, or an empty string without an open note, so a comparison with a status
// letter is simply false in that case.
QString situacaoNota()
{
    TDataSet *n = notaAtual();
    return n ? n->FieldByName(QStringLiteral("SITUACAO"))->AsString().left(1).toUpper() : QString();
}

// The left join keeps a unit that has no asset yet; its CODIGO_BEM is then null. SEQ is numbered
// in the same order as the final ORDER BY, so the grid shows 1, 2, 3 from top to bottom. SEQ and
// CODIGO_BEM are for display and have no place in the update statement.
const QString kSqlSeriePlaca = QStringLiteral(
    "SELECT /*PRG #1757*/ ROW_NUMBER() OVER (ORDER BY U.ID_ITEM_ENTRADA_BEM) SEQ, U.ID_ITEM_ENTRADA_BEM, U.SEQUENCIAL_ITEM_ENTRADA, U.ID_BEM,\n"
    "       U.NUMERO_SERIE, U.NUMERO_PLACA_REGISTRO, B.CODIGO_BEM\n"
    "  FROM NOVRA_MAT.ITEM_ENTRADA_BEM U\n"
    "  LEFT JOIN NOVRA_FIS.BEM B ON B.ID_BEM = U.ID_BEM\n"
    " WHERE U.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA\n"
    " ORDER BY U.ID_ITEM_ENTRADA_BEM");

// The distribution rows whose cost object exists, and their sum the same way.
const QString kSqlLocalizacao = QStringLiteral(
    "SELECT /*PRG #1757*/ L.ID_LOCALIZACAO_BEM, L.SEQUENCIAL_ITEM_ENTRADA, L.CODIGO_OBJETO_CUSTO, O.DESCRICAO, L.QUANTIDADE\n"
    "  FROM NOVRA_FIS.LOCALIZACAO_BEM L\n"
    "  JOIN NOVRA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = L.CODIGO_OBJETO_CUSTO\n"
    " WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA\n"
    " ORDER BY L.ID_LOCALIZACAO_BEM");
// The count comes along with the sum because NVL turns "no rows" into 0: somaLocalizacao needs to
// tell an item without distribution from one whose quantities add up to zero. Keep the join equal
// to the one of the list above, or the total and the visible rows would differ.
const QString kSqlSomaLocalizacao = QStringLiteral(
    "SELECT /*PRG #1757*/ COUNT(*), NVL(SUM(L.QUANTIDADE), 0)\n"
    "  FROM NOVRA_FIS.LOCALIZACAO_BEM L\n"
    "  JOIN NOVRA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = L.CODIGO_OBJETO_CUSTO\n"
    " WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA");

// The column order is part of the contract: the callers ask the search for column 2 (the code) as
// the result and column 1 (the description) as the searched text. Swapping the columns here would
// write a description into a code field.
const QString kSqlBensAtivos =
    QStringLiteral("SELECT /*PRG# 1757*/ B.DESCRICAO \"Descrição\", B.CODIGO_BEM \"Código\" FROM NOVRA_FIS.BEM B WHERE B.DATA_BAIXA IS NULL");
// Shared by the single cost object of the item and by the cells of the distribution grid. As in
// the asset search, the description is column 1 and the code is column 2.
const QString kSqlObjetosCusto = QStringLiteral(
    "SELECT /*PRG# 1757*/ O.DESCRICAO \"Objeto Custo\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM NOVRA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1");

}  // namespace

// Stores the item row at once with the item's BeforePost and AfterPost handlers detached, and
// leaves it open for editing again. The serial and plate page and the change of the initial asset
// code use it, since both need the row in the database before they read the units.
void TF_Nota_Entrada_Detalhe_Item_Novo::gravaItemSemEventos()
{
    TQuery *i = MainTableItem;
    if (!i || !i->Active())
        return;
    // The comparison is strict. With a unit value of 100.00, a credit of 100.00 is refused and
    // 99.99 passes; with both at 0 the first condition is false and the item is stored.
    const double credito = valor("VALOR_BASE_CIAP_BEM");
    const double unitario = valor("VALOR_UNITARIO_ITEM");
    // A credit of zero asks nothing of the unit value (the CIAP switched off stores the item too).
    if (credito > 0 && credito >= unitario) {
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        MessageBox(QStringLiteral("ATENÇÃO! O valor ICMS unitário do CIAP ") + br.toString(credito, 'f', 2)
                       + QStringLiteral(" (Aba Patrimônio) deve ser menor que o valor unitário do item ") + br.toString(unitario, 'f', 2),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        // Abort raises here, before the handlers are detached below, so there is nothing to put
        // back on this path.
        Abort();
    }
    // The row goes in the session's current transaction state, with only the detail's own checks.
    const auto eventoBefore = i->BeforePost;
    // Both handlers are copied before being cleared, since the copies are the one way to restore
    // them. Code added between this point and the try block must not throw, or the item would go
    // on without its events.
    const auto eventoAfter = i->AfterPost;
    i->BeforePost = nullptr;
    i->AfterPost = nullptr;
    // Used on success and on failure alike: it restores the handlers first and then puts the row
    // back in edit state, because Post leaves the dataset browsing and the user is still in the
    // middle of the form.
    const auto religa = [&] {
        i->BeforePost = eventoBefore;
        i->AfterPost = eventoAfter;
        if (i->Active() && !editando())
            i->Edit();
    };
    try {
        if (editando()) {
            // With BeforePost detached, the detail form's checks have to be called by hand. They
            // run before Post, so an exception from them leaves the row unposted and goes through
            // the catch block below.
            if (F_Nota_Entrada_Detalhe_Novo)
                F_Nota_Entrada_Detalhe_Novo->BeforePostItemEntrada();
            i->Post();
        }
        // Post only moves the row into the cache; ApplyUpdates sends it to the database and
        // CommitUpdates then clears the cache. Both stand outside the editing test, so a change
        // posted earlier and still pending is sent too.
        i->ApplyUpdates();
        i->CommitUpdates();
    } catch (...) {
        // The handlers come back before the error travels on; otherwise later saves of this item
        // would skip their events without any sign.
        religa();
        throw;
    }
    religa();
}

double TF_Nota_Entrada_Detalhe_Item_Novo::retornaIdBem(double empresa, double codigoBem)
{
    // MAX without GROUP BY returns exactly one row, so the first field can be read without an
    // empty test. It is null when no asset matches, which becomes 0, and if several rows matched,
    // the highest ID would be taken.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ MAX(ID_BEM) FROM NOVRA_FIS.BEM WHERE CODIGO_EMPRESA = :EMPRESA AND CODIGO_BEM = :CODIGO_BEM"));
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    q->ParamByName(QStringLiteral("CODIGO_BEM"))->SetAsFloat(codigoBem);
    q->Open();
    return q->Fields(0)->IsNull() ? 0.0 : q->Fields(0)->AsFloat();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::atualizaDadosBemPatrimonio()
{
    // Only the asset of the item's initial code, in the item's company; none, no row changes.
    TQuery *i = MainTableItem;
    // Without a table of its own the editor falls back to the item query of the note's detail
    // form, so the update can also run when the item is not bound to this editor.
    if (!i && F_Nota_Entrada_Detalhe_Novo)
        i = F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada;
    if (!i || !i->Active())
        return;
    auto f = [i](const char *c) { return i->FieldByName(QString::fromLatin1(c))->Value(); };
    auto q = NovaConsulta(QStringLiteral(
        "UPDATE /*PRG #1757*/ NOVRA_FIS.BEM SET descricao = :DESCRICAO_BEM, complemento = :COMPLEMENTO_BEM, id_categoria = :ID_CATEGORIA_BEM,\n"
        "       id_marca_bem = :ID_MARCA_BEM, id_modelo_bem = :ID_MODELO_BEM, valor_aquisicao = :VALOR_UNITARIO_ITEM,\n"
        "       valor_base_depreciacao = :VALOR_BASE_DEPRECIACAO_BEM, valor_depreciacao_acumulada = :VALOR_DEPRECIACAO_ACUMULADA,\n"
        "       vida_util = :VIDA_UTIL_BEM, taxa_depreciacao = :TAXA_DEPRECIACAO_BEM, codigo_objeto_custo = :CODIGO_OBJETO_CUSTO_BEM,\n"
        "       id_local = :ID_LOCAL_BEM, responsavel = :RESPONSAVEL_BEM, observacao_local = :OBSERVACAO_LOCAL_BEM,\n"
        "       valor_base_ciap = :VALOR_BASE_CIAP_BEM, credita_pis = :CREDITA_PIS, aliquota_pis = :ALIQUOTA_PIS, credita_cofins = :CREDITA_COFINS,\n"
        "       aliquota_cofins = :ALIQUOTA_COFINS, numero_parcela_ciap = :NUMERO_PARCELA_CIAP_BEM, valor_original_ciap = :VALOR_ORIGINAL_CIAP_BEM\n"
        " WHERE id_bem = :ID_BEM"));
    // Parameters and item columns share their names, so one list binds them all. A column added to
    // the statement must be added here too. Only ID_BEM stays out of the loop, because it is
    // looked up and not copied from the item.
    for (const char *c : {"DESCRICAO_BEM", "COMPLEMENTO_BEM", "ID_CATEGORIA_BEM", "ID_MARCA_BEM", "ID_MODELO_BEM", "VALOR_UNITARIO_ITEM",
                          "VALOR_BASE_DEPRECIACAO_BEM", "VALOR_DEPRECIACAO_ACUMULADA", "VIDA_UTIL_BEM", "TAXA_DEPRECIACAO_BEM", "CODIGO_OBJETO_CUSTO_BEM",
                          "ID_LOCAL_BEM", "RESPONSAVEL_BEM", "OBSERVACAO_LOCAL_BEM", "VALOR_BASE_CIAP_BEM", "CREDITA_PIS", "ALIQUOTA_PIS", "CREDITA_COFINS",
                          "ALIQUOTA_COFINS", "NUMERO_PARCELA_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM"})
        q->ParamByName(QString::fromLatin1(c))->SetValue(f(c));
    q->ParamByName(QStringLiteral("ID_BEM"))->SetAsFloat(retornaIdBem(i->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(),
                                                                      i->FieldByName(QStringLiteral("CODIGO_BEM_INICIAL"))->AsFloat()));
    q->ExecSQL();
}

// Suggests the depreciation base of the asset. It acts only with asset control on and the item in
// edit state, and it compares the old and new copies of four values kept by the editor, so those
// must be up to date before the call.
void TF_Nota_Entrada_Detalhe_Item_Novo::Base_Depreciacao_Bem()
{
    if (controle_patrimonial != 1 || !editando())
        return;
    // A typed base stands until one of the values it comes from changes.
    const bool mudou = valor_unitario_Old != valor_unitario_new || quantidade_Old != quantidade_New || Custo_medio_unit_old != Custo_medio_unit_new
                       || valorBaseCiapOld != valorBaseCiapNew;
    // A null or zero base counts as not filled in. With a unit value of 1000 and a CIAP credit of
    // 120 the base becomes 880; if the user then types 900, it stays until the unit value,
    // quantity, average cost or credit changes, and then the formula overwrites it.
    TField *base = campo("VALOR_BASE_DEPRECIACAO_BEM");
    if (base->IsNull() || base->AsFloat() == 0 || mudou)
        base->SetValue(valor("VALOR_UNITARIO") - valor("VALOR_BASE_CIAP_BEM"));
}

// ---- The tab's controls -----------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::montaPatrimonio()
{
    // Pages are found by object name, so renaming a tab where it is created breaks this link
    // without a compile error: findChild would return null and the builders below would receive no
    // page.
    auto pagina = [this](const char *nome) { return PageControlPatrimonio->findChild<TTabSheet *>(QString::fromLatin1(nome)); };
    TabSeriePlaca = pagina("TabSeriePlaca");
    TabDepreciacao = pagina("TabDepreciacao");
    TabLocalizacaoGeral = PageControlLocalizacao->findChild<TTabSheet *>(QStringLiteral("TabLocalizacaoGeral"));
    TabCIAP = pagina("TabCIAP");

    // Beside the pages (the tab is low and wide): the codes, the description, the category,
    // brand and model, the base.
    pnlBem = new TPanel(TabSheet1);
    pnlBem->setObjectName(QStringLiteral("pnlBem"));
    // The page control is taken out of the tab's vertical layout before it joins the horizontal
    // row. The panel gets stretch 0 and sits at the top, and the pages get stretch 1 and take the
    // remaining width. With any other kind of layout nothing is moved.
    if (auto *v = qobject_cast<QVBoxLayout *>(TabSheet1->layout())) {
        v->removeWidget(PageControlPatrimonio);
        auto *lado = new QHBoxLayout;
        lado->setContentsMargins(0, 0, 0, 0);
        lado->addWidget(pnlBem, 0, Qt::AlignTop);
        lado->addWidget(PageControlPatrimonio, 1);
        v->addLayout(lado, 1);
    }
    TFormBuilder b(pnlBem);
    lblCodigoBemInicial = b.Rotulo(QStringLiteral("Código Bem Inicial"), "lblCodigoBemInicial");
    DBEdit34 = b.Campo(QString(), "DBEdit34", "CODIGO_BEM_INICIAL", 70);
    lblCodigoBem = b.Rotulo(QStringLiteral("Código Bem"), "lblCodigoBem");
    // The asset code of an existing asset lives here with its search.
    if (DBEdtCodigoBem && b_bem) {
        // These two controls are not created here; they are placed into the panel next to their
        // label, so that one position serves either the initial code of new assets or the code of
        // an existing one. configuraPatrimonio shows one set or the other.
        b.Poe(DBEdtCodigoBem);
        b.Poe(b_bem);
    }
    DBEdit21 = b.Campo(QStringLiteral("Descrição"), "DBEdit21", "DESCRICAO_BEM", 220);
    DBEdit21->SetCharCase(TEditCharCase::ecUpperCase);
    b.Linha();
    // Category, brand and model have a panel of their own so that configuraPatrimonio can hide
    // them in one step when the item refers to an existing asset.
    pnlCategoriaBem = b.Painel("pnlCategoriaBem", 8);
    {
        TFormBuilder c(pnlCategoriaBem);
        DBEditCategoriaBem = c.Campo(QStringLiteral("Categoria"), "DBEditCategoriaBem", "ID_CATEGORIA_BEM", 50);
        SpeedButton3 = c.Lupa("SpeedButton3");
        c.Texto("DBTextCategoriaBem", "DESCRICAO_CATEGORIA_BEM");
        DBEditMarcaBem = c.Campo(QStringLiteral("Marca"), "DBEditMarcaBem", "CODIGO_MARCA_BEM", 50);
        B_Marca = c.Lupa("B_Marca");
        c.Texto("DBTextMarcaBem", "DESCRICAO_MARCA_BEM");
        DBEditModeloBem = c.Campo(QStringLiteral("Modelo"), "DBEditModeloBem", "CODIGO_MODELO_BEM", 50);
        SpeedButton4 = c.Lupa("SpeedButton4");
        c.Texto("DBTextModeloBem", "DESCRICAO_MODELO_BEM");
    }
    b.Linha();
    // A separate panel again, because the base is also hidden for a category that does not
    // depreciate, while the category fields stay visible.
    pnlBaseDepreciacao = b.Painel("pnlBaseDepreciacao", 8);
    {
        TFormBuilder c(pnlBaseDepreciacao);
        DBEditBaseDepreciacao = c.Campo(QStringLiteral("Valor Base Depreciação"), "DBEditBaseDepreciacao", "VALOR_BASE_DEPRECIACAO_BEM", 100);
    }

    // "Série e Placa (Registro)": one row per unit; only the serial and the plate are typed.
    {
        TFormBuilder s(TabSeriePlaca);
        DBGridSeriePlaca = s.Poe(new TDBGrid(TabSeriePlaca), 6);
        DBGridSeriePlaca->setObjectName(QStringLiteral("DBGridSeriePlaca"));
        // SEQ is calculated by the query and CODIGO_BEM comes from the joined asset table. Neither
        // is written by the update statement, so both columns are closed to typing.
        DBGridSeriePlaca->AddColumn(QStringLiteral("SEQ"), QStringLiteral("Seq"), 40).ReadOnly = true;
        DBGridSeriePlaca->AddColumn(QStringLiteral("CODIGO_BEM"), QStringLiteral("Código Bem"), 80).ReadOnly = true;
        DBGridSeriePlaca->AddColumn(QStringLiteral("NUMERO_SERIE"), QStringLiteral("Número de Série"), 200);
        DBGridSeriePlaca->AddColumn(QStringLiteral("NUMERO_PLACA_REGISTRO"), QStringLiteral("Número Placa (Registro)"), 180);
    }
    // "Depreciação": useful life and rate, and what was depreciated before the entry.
    {
        TFormBuilder d(TabDepreciacao);
        DBEdit27 = d.Campo(QStringLiteral("Vida Útil (anos)"), "DBEdit27", "VIDA_UTIL_BEM", 70);
        DBEdit31 = d.Campo(QStringLiteral("Taxa Depreciação (%)"), "DBEdit31", "TAXA_DEPRECIACAO_BEM", 70);
        d.Linha();
        // The label is created apart from its field so that there is a pointer to it:
        // configuraPatrimonio hides the label and the field together for operation "A".
        lblAcumulada = d.Rotulo(QStringLiteral("Acumulada"), "lblAcumulada");
        DBEditAcumulada = d.Campo(QString(), "DBEditAcumulada", "VALOR_DEPRECIACAO_ACUMULADA", 100);
    }
    // "Localização": the units over cost objects, or the single cost object and the place.
    {
        TFormBuilder o(TabSheet9);
        b_AdicionaHistorico = o.Botao(QStringLiteral("Adiciona"), "b_AdicionaHistorico");
        b_ExcluiHistorico = o.Botao(QStringLiteral("Exclui"), "b_ExcluiHistorico");
        o.Rotulo(QStringLiteral("Total"));
        lblTotalLocalizacao = o.Rotulo(QStringLiteral("0"), "lblTotalLocalizacao");
        lblTotalLocalizacao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        o.Linha();
        DBGridLocalizacao = o.Poe(new TDBGrid(TabSheet9), 6);
        DBGridLocalizacao->setObjectName(QStringLiteral("DBGridLocalizacao"));
        DBGridLocalizacao->AddColumn(QStringLiteral("CODIGO_OBJETO_CUSTO"), QStringLiteral("Objeto Custo"), 90);
        // The description belongs to the cost object and not to the distribution row. It is filled
        // by the change event of the code column and is left out of the insert and update
        // statements.
        DBGridLocalizacao->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 260).ReadOnly = true;
        DBGridLocalizacao->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 90);
    }
    {
        TFormBuilder g(TabLocalizacaoGeral);
        DBEdit23 = g.Campo(QStringLiteral("Objeto Custo"), "DBEdit23", "CODIGO_OBJETO_CUSTO_BEM", 70);
        SpeedButton7 = g.Lupa("SpeedButton7");
        g.Texto("DBTextObjetoCustoBem", "DESCRICAO_OBJETO_CUSTO", 2);
        g.Linha();
        DBEditLocalBem = g.Campo(QStringLiteral("Local"), "DBEditLocalBem", "ID_LOCAL_BEM", 70);
        SpeedButton5 = g.Lupa("SpeedButton5");
        // The place's description lives in a plain label and not in an item field, so it does not
        // follow the dataset by itself. Code that changes the place of the item has to set this
        // text as well.
        lblDescLocal = g.Rotulo(QString(), "lblDescLocal");
        g.Linha();
        DBEditResponsavel = g.Campo(QStringLiteral("Responsável"), "DBEditResponsavel", "RESPONSAVEL_BEM", 220);
        SpeedButton6 = g.Lupa("SpeedButton6");
        g.Linha();
        g.Memo(QStringLiteral("Observação"), "DBMemoObservacaoLocal", "OBSERVACAO_LOCAL_BEM", 4);
    }
    if (TTabSheet *complemento = pagina("TabComplemento")) {
        TFormBuilder c(complemento);
        c.Linha();
        c.Memo(QStringLiteral("Complemento"), "DBMemoComplemento", "COMPLEMENTO_BEM", 4);
    }
    {
        TFormBuilder a(TabSheet7);
        DBEditAgregado = a.Campo(QStringLiteral("Bem Agregado"), "DBEditAgregado", "CODIGO_AGREGADO", 80);
        SpeedButton9 = a.Lupa("SpeedButton9");
        a.Texto("DBTextAgregado", "DESC_AGREGADO", 3);
    }
    // Must stay last: the wiring attaches data sources and events to the controls created above.
    ligaPatrimonio();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ligaPatrimonio()
{
    // Creates the datasets behind the two grids and the asset look-up, and connects the tab's
    // events. Both grid queries work with cached updates, and their AfterPost handlers send each
    // posted row to the database at once, so the user has no separate save for them.
    Q_SeriePlaca = NovaQuery(this, QStringLiteral("Q_SeriePlaca"), kSqlSeriePlaca);
    UPD_SeriePlaca = new TUpdateSQL(this);
    UPD_SeriePlaca->setObjectName(QStringLiteral("UPD_SeriePlaca"));
    // Only an update statement is given, in line with the blocked insert and delete below. The row
    // is found by the OLD_ value of its key, the one it had when it was read.
    UPD_SeriePlaca->ModifySQL.SetText(QStringLiteral(
        "UPDATE /*PRG #1757*/ NOVRA_MAT.ITEM_ENTRADA_BEM SET ID_ITEM_ENTRADA_BEM = :ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA,\n"
        "       ID_BEM = :ID_BEM, NUMERO_SERIE = :NUMERO_SERIE, NUMERO_PLACA_REGISTRO = :NUMERO_PLACA_REGISTRO\n"
        " WHERE ID_ITEM_ENTRADA_BEM = :OLD_ID_ITEM_ENTRADA_BEM"));
    // The query is a join, so the dataset cannot be written back directly: changes wait in the
    // cache and the update object supplies the statement that stores them.
    Q_SeriePlaca->SetCachedUpdates(true);
    Q_SeriePlaca->SetUpdateObject(UPD_SeriePlaca);
    // The units are the database's: the grid neither adds nor removes one.
    Q_SeriePlaca->BeforeInsert = [](TDataSet *) { Abort(); };
    Q_SeriePlaca->BeforeDelete = [](TDataSet *) { Abort(); };
    // The item's number is taken from the item again before each post, so the update writes the
    // unit back under the item being edited.
    Q_SeriePlaca->BeforePost = [this](TDataSet *ds) {
        ds->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetValue(campo("SEQUENCIAL_ITEM_ENTRADA")->Value());
    };
    Q_SeriePlaca->AfterPost = [](TDataSet *ds) { gravaPendentes(static_cast<TQuery *>(ds), QStringLiteral("NOVRA_GRAVA_SERIE_BEM")); };
    DS_SeriePlaca = new TDataSource(this);
    DS_SeriePlaca->setObjectName(QStringLiteral("DS_SeriePlaca"));
    DS_SeriePlaca->SetDataSet(Q_SeriePlaca);
    DBGridSeriePlaca->SetDataSource(DS_SeriePlaca);

    Q_Localizacao_Bem = NovaQuery(this, QStringLiteral("Q_Localizacao_Bem"), kSqlLocalizacao);
    Upd_Localizacao_Bem = new TUpdateSQL(this);
    Upd_Localizacao_Bem->setObjectName(QStringLiteral("Upd_Localizacao_Bem"));
    Upd_Localizacao_Bem->InsertSQL.SetText(
        QStringLiteral("INSERT /*PRG #1757*/ INTO NOVRA_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, CODIGO_OBJETO_CUSTO, QUANTIDADE)\n"
                       "VALUES (:ID_LOCALIZACAO_BEM, :SEQUENCIAL_ITEM_ENTRADA, :CODIGO_OBJETO_CUSTO, :QUANTIDADE)"));
    // The item's number is left out of this statement, so editing a row can change its cost object
    // and quantity but cannot move it to another item.
    Upd_Localizacao_Bem->ModifySQL.SetText(
        QStringLiteral("UPDATE /*PRG #1757*/ NOVRA_FIS.LOCALIZACAO_BEM SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, QUANTIDADE = :QUANTIDADE\n"
                       " WHERE ID_LOCALIZACAO_BEM = :OLD_ID_LOCALIZACAO_BEM"));
    Upd_Localizacao_Bem->DeleteSQL.SetText(
        QStringLiteral("DELETE /*PRG #1757*/ FROM NOVRA_FIS.LOCALIZACAO_BEM WHERE ID_LOCALIZACAO_BEM = :OLD_ID_LOCALIZACAO_BEM"));
    Q_Localizacao_Bem->SetCachedUpdates(true);
    Q_Localizacao_Bem->SetUpdateObject(Upd_Localizacao_Bem);
    // The key and the item's number are filled in as soon as the row is created, because the grid
    // shows neither column and the user could not type them.
    Q_Localizacao_Bem->AfterInsert = [this](TDataSet *ds) {
        ds->FieldByName(QStringLiteral("ID_LOCALIZACAO_BEM"))->SetAsFloat(ProximoSequencial(QStringLiteral("novra_fis.sq_localizacao_bem")));
        ds->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetValue(campo("SEQUENCIAL_ITEM_ENTRADA")->Value());
    };
    // A code typed into the row brings its description.
    Q_Localizacao_Bem->AfterOpen = [this](TDataSet *ds) {
        // The change event is attached at each opening and FindField tolerates a query without the
        // column. It fires for a typed code and for one chosen in the search, so both ways fill
        // the description.
        if (TField *c = ds->FindField(QStringLiteral("CODIGO_OBJETO_CUSTO")))
            c->OnChange = [this](TField *f) {
                // The description is written only while the list is in edit or insert state. A
                // cleared code clears the description, and the look-up considers active cost
                // objects only, as the search window does.
                if (nota_entrada::editando(Q_Localizacao_Bem))
                    Q_Localizacao_Bem->FieldByName(QStringLiteral("DESCRICAO"))
                        ->SetValue(f->IsNull() ? QVariant()
                                               : BuscaValor(QStringLiteral("NOVRA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
                                                            QStringLiteral("CODIGO_OBJETO_CUSTO"), QStringLiteral("ATIVO = 1"), f->Value()));
            };
    };
    // The order matters: the pending row is stored first, and then the total is read from the
    // database by a separate query. The other way round, the total and the warning would still
    // reflect the rows before this change.
    auto grava = [this](TDataSet *ds) {
        gravaPendentes(static_cast<TQuery *>(ds), QStringLiteral("NOVRA_GRAVA_LOCALIZACAO_BEM"));
        somaLocalizacao(true);
    };
    Q_Localizacao_Bem->AfterPost = grava;
    Q_Localizacao_Bem->AfterDelete = grava;
    DS_Localizacao_Bem = new TDataSource(this);
    DS_Localizacao_Bem->setObjectName(QStringLiteral("DS_Localizacao_Bem"));
    DS_Localizacao_Bem->SetDataSet(Q_Localizacao_Bem);
    DBGridLocalizacao->SetDataSource(DS_Localizacao_Bem);

    // One query serves two look-ups, the existing asset of the item and the aggregate asset. The
    // left joins keep an asset that lacks a category, brand, model, cost object or place; the
    // related descriptions are then null.
    Q_Bem = NovaQuery(this, QStringLiteral("Q_Bem"), QStringLiteral(
        "SELECT /*PRG# 1757*/ B.ID_BEM, B.CODIGO_BEM, B.DESCRICAO, B.COMPLEMENTO, B.ID_CATEGORIA, B.ID_MARCA_BEM, B.ID_MODELO_BEM, B.NUMERO_SERIE,\n"
        "       B.VALOR_BASE_DEPRECIACAO, B.VIDA_UTIL, B.TAXA_DEPRECIACAO, B.VALOR_DEPRECIACAO_ACUMULADA, B.CODIGO_OBJETO_CUSTO, B.ID_LOCAL,\n"
        "       B.RESPONSAVEL, C.DESCRICAO DESC_CATEGORIA, MB.CODIGO_MARCA_BEM, MB.DESCRICAO DESC_MARCA_BEM, MO.CODIGO_MODELO_BEM,\n"
        "       MO.DESCRICAO DESC_MODELO_BEM, O.DESCRICAO DESC_OBJETO_CUSTO, L.DESCRICAO DESC_LOCAL\n"
        "  FROM NOVRA_FIS.BEM B\n"
        "  LEFT JOIN NOVRA_FIS.CATEGORIA C ON C.ID_CATEGORIA = B.ID_CATEGORIA\n"
        "  LEFT JOIN NOVRA_FIS.MARCA_BEM MB ON MB.ID_MARCA_BEM = B.ID_MARCA_BEM\n"
        "  LEFT JOIN NOVRA_FIS.MODELO_BEM MO ON MO.ID_MODELO_BEM = B.ID_MODELO_BEM\n"
        "  LEFT JOIN NOVRA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = B.CODIGO_OBJETO_CUSTO\n"
        "  LEFT JOIN NOVRA_FIS.LOCAL L ON L.ID_LOCAL = B.ID_LOCAL\n"
        " WHERE B.CODIGO_BEM = :CODIGO_BEM"));

    // Gives every code field the same behaviour: the button opens the search, F3 in the field
    // stands for the button, and leaving the field completes the data. The two functions are
    // captured by copy, because the events run long after these reference parameters are gone.
    auto liga = [](TSpeedButton *botao, TDBEdit *edit, const std::function<void(QObject *)> &clique, const std::function<void(QObject *)> &saida) {
        botao->OnClick = [clique](QObject *s) { protege([&] { clique(s); }); };
        nota_entrada::lupaNoF3(edit, botao);
        if (saida)
            edit->OnExit = [saida](QObject *s) { protege([&] { saida(s); }); };
    };
    liga(b_bem, DBEdtCodigoBem, [this](QObject *s) { SpeedButton8Click(s); }, [this](QObject *s) { DBEdtCodigoBemExit(s); });
    liga(SpeedButton3, DBEditCategoriaBem, [this](QObject *s) { SpeedButton3Click(s); }, [this](QObject *s) { DBEditCategoriaBemExit(s); });
    liga(B_Marca, DBEditMarcaBem, [this](QObject *s) { B_MarcaClick(s); }, [this](QObject *s) { DBEditMarcaBemExit(s); });
    liga(SpeedButton4, DBEditModeloBem, [this](QObject *s) { SpeedButton4Click(s); }, [this](QObject *s) { DBEditModeloBemExit(s); });
    liga(SpeedButton7, DBEdit23, [this](QObject *s) { SpeedButton7Click(s); }, [this](QObject *s) { DBEdit23Exit(s); });
    liga(SpeedButton5, DBEditLocalBem, [this](QObject *s) { SpeedButton5Click(s); }, [this](QObject *s) { DBEditLocalBemExit(s); });
    // The responsible person is free text with nothing to complete afterwards, so there is no exit
    // handler, and the null function makes the helper leave OnExit alone.
    liga(SpeedButton6, DBEditResponsavel, [this](QObject *s) { SpeedButton6Click(s); }, nullptr);
    liga(SpeedButton9, DBEditAgregado, [this](QObject *s) { SpeedButton9Click(s); }, [this](QObject *s) { DBEditAgregadoExit(s); });
    DBEdit31->OnExit = [this](QObject *s) { protege([&] { DBEdit31Exit(s); }); };
    DBEdit34->OnEnter = [this](QObject *s) { protege([&] { DBEdit34Enter(s); }); };
    DBEdit34->OnExit = [this](QObject *s) { protege([&] { DBEdit34Exit(s); }); };
    PageControlPatrimonio->OnChange = [this](QObject *s) { protege([&] { PageControlPatrimonioChange(s); }); };

    b_AdicionaHistorico->OnClick = [this](QObject *s) { protege([&] { b_AdicionaHistoricoClick(s); }); };
    b_ExcluiHistorico->OnClick = [this](QObject *s) { protege([&] { b_ExcluiHistoricoClick(s); }); };
    // The menu items repeat the two buttons above. Their own enabled state is tested inside the
    // handler, so a disabled item does nothing even if its click event is raised.
    MenuItem1->OnClick = [this](QObject *s) {
        if (MenuItem1->isEnabled())
            protege([&] { b_AdicionaHistoricoClick(s); });
    };
    MenuItem2->OnClick = [this](QObject *s) {
        if (MenuItem2->isEnabled())
            protege([&] { b_ExcluiHistoricoClick(s); });
    };
    if (auto *menu = qobject_cast<TPopupMenu *>(MenuItem1->parent()))
        menu->AttachTo(DBGridLocalizacao);
    // F3 on the cost-object cell searches it.
    DBGridLocalizacao->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        // Column 0 is the cost object code, by the order in which the grid's columns were added.
        // Setting the key to 0 marks it as handled, and a read-only grid opens no search.
        if (key == VK_F3 && DBGridLocalizacao->SelectedIndex() == 0 && !DBGridLocalizacao->ReadOnly()) {
            key = 0;
            protege([this] { pesquisaObjetoCustoLocalizacao(); });
        }
    };
}

void TF_Nota_Entrada_Detalhe_Item_Novo::configuraPatrimonio()
{
    // Lays out the tab for the item's asset operation and loads its lists. Without asset control
    // or without an item, everything stays as it is.
    if (controle_patrimonial != 1 || !MainTableItem)
        return;
    // "A" and "T" both register new assets and share most of the layout; "R" points to an existing
    // one. With any other code the block below is skipped and the visibility of the controls is
    // not touched, though the lists and the total are still refreshed.
    const QString op = vOperacaoControlePatrimonial;
    const bool novoBem = op == QLatin1String("A") || op == QLatin1String("T");
    const bool existente = op == QLatin1String("R");
    if (novoBem || existente) {
        for (QWidget *w : std::initializer_list<QWidget *>{lblCodigoBemInicial, DBEdit34})
            w->setVisible(novoBem);
        // The initial code can be typed only while the item has none; once the field holds a value
        // it is painted as read-only.
        pintaEditavel(DBEdit34, novoBem && campo("CODIGO_BEM_INICIAL")->IsNull());
        for (QWidget *w : std::initializer_list<QWidget *>{lblCodigoBem, DBEdtCodigoBem, b_bem})
            w->setVisible(existente);
        // The same rule for an existing asset: with a code already in the item, both the field and
        // its search button are closed.
        const bool codigoLivre = vazio(campo("CODIGO_BEM"));
        pintaEditavel(DBEdtCodigoBem, existente && codigoLivre);
        b_bem->setEnabled(existente && codigoLivre);
        DBEdit21->SetReadOnly(existente);
        SetColor(DBEdit21, existente ? clr::clMenu : clr::clWindow);
        pnlCategoriaBem->setVisible(novoBem);
        TabDepreciacao->SetTabVisible(novoBem);
        pnlBaseDepreciacao->setVisible(novoBem);
        // The accumulated depreciation is hidden for "A" and shown for the other operations
        // handled here, since it tells what was depreciated before the entry.
        lblAcumulada->setVisible(op != QLatin1String("A"));
        DBEditAcumulada->setVisible(op != QLatin1String("A"));
        // An aggregate can be named only for operation "A" and a quantity of exactly 1, so that
        // one aggregate belongs to one new asset. With a quantity of 2 the page disappears.
        TabSheet7->SetTabVisible(op == QLatin1String("A") && valor("QUANTIDADE_CONVERSAO") == 1);
        TabSheet9->SetTabVisible(novoBem);
        pintaEditavel(DBEdit23, existente);
        DBEdit23->setVisible(existente);
        SpeedButton7->setVisible(existente);
        SpeedButton7->setEnabled(existente);
        // Has to come after the depreciation page and the base panel were shown above: the
        // category rule may hide them again, and in the opposite order the general rule would undo
        // it.
        if (novoBem)
            regraDepreciacaoCategoria();
        if (existente)
            PageControlPatrimonio->SetActivePage(TabCIAP);
        TabSeriePlaca->SetTabVisible(novoBem);
        TabCIAP->SetTabVisible(novoBem);
        if (novoBem)
            PageControlPatrimonio->SetActivePage(TabSeriePlaca);
    }
    // Both copies start equal, so DBEdit34Exit sees a change only when the code really differs
    // from the one the item had when the tab was laid out.
    codBemOld = codBemNew = campo("CODIGO_BEM_INICIAL")->AsString();
    lblDescLocal->setText(vazio(campo("ID_LOCAL_BEM")) ? QString()
                                                       : BuscaValor(QStringLiteral("NOVRA_FIS.LOCAL"), QStringLiteral("DESCRICAO"),
                                                                    QStringLiteral("ID_LOCAL"), QString(), campo("ID_LOCAL_BEM")->Value())
                                                             .toString());
    // In a note whose status is "F" the serials and plates can be looked at but not typed.
    DBGridSeriePlaca->SetReadOnly(situacaoNota() == QLatin1String("F"));
    // An item still being inserted has no stored units to show. Closing the list also removes the
    // rows of the item that was open before.
    if (MainTableItem->State() != TDataSetState::dsInsert)
        reabreSeriePlaca();
    else
        Q_SeriePlaca->Close();
    // Refreshes the total without the warning, since merely opening an item should not raise a
    // message.
    somaLocalizacao(false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::regraDepreciacaoCategoria()
{
    // A category that does not depreciate hides both the page and the base. Any value other than 1
    // in the item's copy of the flag counts as "does not depreciate".
    if (campo("CALCULAR_DEPRECIACAO")->AsInteger() != 1) {
        TabDepreciacao->SetTabVisible(false);
        pnlBaseDepreciacao->setVisible(false);
        return;
    }
    TabDepreciacao->SetTabVisible(true);
    pnlBaseDepreciacao->setVisible(true);
    // Without a category the rate is taken as 0 and no query is run.
    const double taxa = vazio(campo("ID_CATEGORIA_BEM"))
                            ? 0.0
                            : nota_entrada::escalar(QStringLiteral("SELECT /*PRG #1757*/ NVL(taxa_depreciacao, 0) FROM novra_fis.categoria WHERE id_categoria = :id"),
                                                    {{QStringLiteral("id"), campo("ID_CATEGORIA_BEM")->AsFloat()}})
                                  .toDouble();
    // A rate set by the category is binding, so useful life and rate are closed; a rate of 0
    // leaves both for the user to type.
    for (TDBEdit *e : {DBEdit27, DBEdit31})
        pintaEditavel(e, taxa == 0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::gravaPendentes(TQuery *lista, const QString &nome)
{
    // With nothing pending no unit of work is opened, so posting an unchanged row costs no
    // transaction.
    if (!lista->UpdatesPending())
        return;
    // The cache is cleared only after the unit of work is confirmed. If ApplyUpdates throws,
    // confirma is not reached and the changed rows remain pending in the list, so what the user
    // typed is not lost.
    UnidadeTrabalho unidade(lista->database(), nome);
    lista->ApplyUpdates();
    unidade.confirma();
    lista->CommitUpdates();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::reabrePorItem(TQuery *lista)
{
    // Closing comes first, so without an open item the list ends up closed and does not keep
    // showing another item's rows. Works for any query with a SEQUENCIAL_ITEM_ENTRADA parameter.
    lista->Close();
    if (!MainTableItem || !MainTableItem->Active())
        return;
    lista->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetValue(campo("SEQUENCIAL_ITEM_ENTRADA")->Value());
    lista->Open();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::reabreSeriePlaca() { reabrePorItem(Q_SeriePlaca); }

void TF_Nota_Entrada_Detalhe_Item_Novo::PageControlPatrimonioChange(QObject *)
{
    // m_abrindo keeps the page changes made while the editor is opening from storing the item.
    if (PageControlPatrimonio->ActivePage() != TabSeriePlaca || m_abrindo || !MainTableItem)
        return;
    reabreSeriePlaca();
    // An empty list while editing may mean that the item has not been stored yet. The item is
    // saved and the list is read a second time, so units that exist after the save appear without
    // the user leaving the page. When rows are already there, no save takes place.
    if (Q_SeriePlaca->IsEmpty() && editando()) {
        gravaItemSemEventos();
        reabreSeriePlaca();
    }
}

// ---- Look-ups ---------------------------------------------------------------------------------

namespace {

// The search's chosen value written into the item's field, then the field's exit.
bool escolhe(TF_Nota_Entrada_Detalhe_Item_Novo *ed, TDBEdit *edit, const QString &sql, int resultado, int pesquisado, const char *coluna)
{
    // The field gets the focus before the search opens, so the user is back in it when the window
    // closes.
    FocaControle(edit);
    const QVariant v = F_PesquisaGlobal2->Open(sql, resultado, pesquisado, 1, pgWordSearch);
    if (v.isNull() || !ed->MainTableItem)
        return false;
    // A chosen value is an edit like a typed one, so a browsing item is put in edit state first.
    // This happens after the null test: a cancelled search leaves the item untouched.
    nota_entrada::editaSeNavegando(ed->MainTableItem);
    ed->MainTableItem->FieldByName(QString::fromLatin1(coluna))->SetValue(v);
    return true;
}

// Writes a display value of the item when the item has that field.
void poe(TDataSet *item, const char *coluna, const QVariant &v)
{
    // FindField returns null where FieldByName would raise, so the same look-ups work with an item
    // query that does not carry the display column.
    if (TField *f = item->FindField(QString::fromLatin1(coluna)))
        f->SetValue(v);
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton8Click(QObject *s)
{
    // Assigning a field in code does not raise the exit event of its control, so the exit handler
    // is called by hand to copy the asset's data. The other search buttons follow the same
    // pattern.
    if (escolhe(this, DBEdtCodigoBem, kSqlBensAtivos, 2, 1, "CODIGO_BEM"))
        DBEdtCodigoBemExit(s);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton9Click(QObject *s)
{
    if (escolhe(this, DBEditAgregado, kSqlBensAtivos, 2, 1, "CODIGO_AGREGADO"))
        DBEditAgregadoExit(s);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton3Click(QObject *s)
{
    // Here the code is column 1 and the description column 2, the reverse of the asset and cost
    // object searches, which is why the numbers passed are 1 and 2.
    if (escolhe(this, DBEditCategoriaBem,
                QStringLiteral("SELECT /*PRG# 1757*/ C.ID_CATEGORIA \"Categoria\", C.DESCRICAO \"Descrição\" FROM NOVRA_FIS.CATEGORIA C"), 1, 2,
                "ID_CATEGORIA_BEM"))
        DBEditCategoriaBemExit(s);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_MarcaClick(QObject *s)
{
    // The search returns the brand's code and not its ID. The exit handler turns the code into
    // ID_MARCA_BEM, which the model search and the asset itself depend on.
    if (escolhe(this, DBEditMarcaBem,
                QStringLiteral("SELECT /*PRG# 1757*/ M.CODIGO_MARCA_BEM \"Código\", M.DESCRICAO \"Marca\" FROM NOVRA_FIS.MARCA_BEM M"), 1, 2,
                "CODIGO_MARCA_BEM"))
        DBEditMarcaBemExit(s);
}

QString TF_Nota_Entrada_Detalhe_Item_Novo::sqlPesquisaModelo() const
{
    // Only the models of the chosen brand; without a brand, none.
    TField *marca = campo("ID_MARCA_BEM");
    // The filter uses the brand's ID, so the brand must have been resolved by its exit handler
    // first. The condition 1 = 0 keeps the statement valid and the list empty when there is no
    // brand.
    return QStringLiteral("SELECT /*PRG# 1757*/ M.Codigo_Modelo_Bem \"Código\", M.DESCRICAO \"Modelo\" FROM NOVRA_FIS.MODELO_BEM M WHERE ")
           + (vazio(marca) ? QStringLiteral("1 = 0") : QStringLiteral("M.Id_Marca_Bem = ") + numeroSql(marca->AsFloat()));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton4Click(QObject *s)
{
    if (escolhe(this, DBEditModeloBem, sqlPesquisaModelo(), 1, 2, "CODIGO_MODELO_BEM"))
        DBEditModeloBemExit(s);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton7Click(QObject *s)
{
    if (escolhe(this, DBEdit23, kSqlObjetosCusto, 2, 1, "CODIGO_OBJETO_CUSTO_BEM"))
        DBEdit23Exit(s);
}

QString TF_Nota_Entrada_Detalhe_Item_Novo::sqlPesquisaLocal() const
{
    QString filtro;
    // The enabled state of the cost object field tells which kind of location the item has. For
    // cost object 12 the filter reads "(L.CODIGO_OBJETO_CUSTO = 12 OR L.CODIGO_OBJETO_CUSTO IS
    // NULL)"; with the field empty, only the places tied to no cost object are offered.
    if (DBEdit23->isEnabled()) {
        // A single cost object: its places and those of none.
        filtro = vazio(campo("CODIGO_OBJETO_CUSTO_BEM"))
                     ? QStringLiteral("L.CODIGO_OBJETO_CUSTO IS NULL")
                     : QStringLiteral("(L.CODIGO_OBJETO_CUSTO = %1 OR L.CODIGO_OBJETO_CUSTO IS NULL)").arg(numeroSql(campo("CODIGO_OBJETO_CUSTO_BEM")->AsFloat()));
    } else {
        // The units spread: the places of none or of a cost object the distribution uses.
        filtro = QStringLiteral("(L.CODIGO_OBJETO_CUSTO IS NULL OR L.CODIGO_OBJETO_CUSTO IN (SELECT LB.CODIGO_OBJETO_CUSTO FROM novra_fis.localizacao_bem LB "
                                "WHERE LB.SEQUENCIAL_ITEM_ENTRADA = %1))")
                     .arg(numeroSql(valor("SEQUENCIAL_ITEM_ENTRADA")));
    }
    return QStringLiteral("SELECT /*PRG# 1757*/ L.DESCRICAO \"Local\", L.ID_LOCAL \"Código\" FROM NOVRA_FIS.LOCAL L WHERE ") + filtro;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton5Click(QObject *s)
{
    if (escolhe(this, DBEditLocalBem, sqlPesquisaLocal(), 2, 1, "ID_LOCAL_BEM"))
        DBEditLocalBemExit(s);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton6Click(QObject *)
{
    // Does not use the common helper because the result is the name in column 2, stored as text,
    // and there is no exit handler to call afterwards.
    FocaControle(DBEditResponsavel);
    const QVariant v = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG# 1757*/ F.CODIGO_FUNCIONARIO \"Código\", F.NOME \"Nome\" FROM NOVRA_RH.FUNCIONARIO F"), 2, 2, 1, pgWordSearch);
    if (v.isNull() || !MainTableItem)
        return;
    nota_entrada::editaSeNavegando(MainTableItem);
    campo("RESPONSAVEL_BEM")->SetAsString(v.toString());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdtCodigoBemExit(QObject *)
{
    // Brings the data of an existing asset into the item. An empty code does nothing, and an
    // unknown one leaves the item's fields as they were.
    if (!MainTableItem || vazio(campo("CODIGO_BEM")))
        return;
    Q_Bem->Close();
    Q_Bem->ParamByName(QStringLiteral("CODIGO_BEM"))->SetAsFloat(campo("CODIGO_BEM")->AsFloat());
    Q_Bem->Open();
    if (Q_Bem->IsEmpty() || !editando())
        return;
    // A written-off asset typed by its code is taken as well: only the search leaves it out.
    const std::pair<const char *, const char *> copia[] = {
        {"ID_BEM", "ID_BEM"},
        {"DESCRICAO", "DESCRICAO_BEM"},
        {"COMPLEMENTO", "COMPLEMENTO_BEM"},
        {"ID_CATEGORIA", "ID_CATEGORIA_BEM"},
        {"DESC_CATEGORIA", "DESCRICAO_CATEGORIA_BEM"},
        {"ID_MARCA_BEM", "ID_MARCA_BEM"},
        {"CODIGO_MARCA_BEM", "CODIGO_MARCA_BEM"},
        {"DESC_MARCA_BEM", "DESCRICAO_MARCA_BEM"},
        {"ID_MODELO_BEM", "ID_MODELO_BEM"},
        {"CODIGO_MODELO_BEM", "CODIGO_MODELO_BEM"},
        {"DESC_MODELO_BEM", "DESCRICAO_MODELO_BEM"},
        {"NUMERO_SERIE", "NUMERO_SERIE_BEM"},
        {"VALOR_BASE_DEPRECIACAO", "VALOR_BASE_DEPRECIACAO_BEM"},
        {"VIDA_UTIL", "VIDA_UTIL_BEM"},
        {"TAXA_DEPRECIACAO", "TAXA_DEPRECIACAO_BEM"},
        {"VALOR_DEPRECIACAO_ACUMULADA", "VALOR_DEPRECIACAO_ACUMULADA"},
        {"CODIGO_OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO_BEM"},
        {"DESC_OBJETO_CUSTO", "DESCRICAO_OBJETO_CUSTO"},
        {"ID_LOCAL", "ID_LOCAL_BEM"},
        {"RESPONSAVEL", "RESPONSAVEL_BEM"},
    };
    // The values go through poe, so a target column the item does not have is skipped. A null in
    // the asset is copied too, which clears whatever an asset chosen earlier had left there.
    for (const auto &c : copia)
        poe(MainTableItem, c.second, Q_Bem->FieldByName(QString::fromLatin1(c.first))->Value());
    lblDescLocal->setText(Q_Bem->FieldByName(QStringLiteral("DESC_LOCAL"))->AsString());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditAgregadoExit(QObject *)
{
    if (!MainTableItem || !editando())
        return;
    // Clearing the code must clear the ID as well: the ID is what GerarBem sends, and without this
    // the old aggregate would still be recorded.
    if (vazio(campo("CODIGO_AGREGADO"))) {
        campo("DESC_AGREGADO")->Clear();
        campo("ID_AGREGADO")->Clear();
        return;
    }
    // Q_Bem is shared with the item's own asset code and is reopened here, so its fields must be
    // read right after the opening and not kept for later.
    Q_Bem->Close();
    Q_Bem->ParamByName(QStringLiteral("CODIGO_BEM"))->SetAsFloat(campo("CODIGO_AGREGADO")->AsFloat());
    Q_Bem->Open();
    if (Q_Bem->IsEmpty())
        return;
    campo("DESC_AGREGADO")->SetValue(Q_Bem->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    campo("ID_AGREGADO")->SetValue(Q_Bem->FieldByName(QStringLiteral("ID_BEM"))->Value());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditCategoriaBemExit(QObject *)
{
    if (!MainTableItem || !editando())
        return;
    // The defaults stand for "no category" as well as for a code that is not found: no
    // depreciation, rate 0 and no description.
    QVariant calcula = 0, taxa = 0, descricao;
    if (!vazio(campo("ID_CATEGORIA_BEM"))) {
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ calcular_depreciacao, taxa_depreciacao, vida_util, descricao FROM novra_fis.categoria "
                                             "WHERE id_categoria = :id_categoria"));
        q->ParamByName(QStringLiteral("id_categoria"))->SetAsFloat(campo("ID_CATEGORIA_BEM")->AsFloat());
        q->Open();
        if (!q->IsEmpty()) {
            calcula = q->Fields(0)->AsInteger();
            taxa = q->Fields(1)->AsFloat();
            descricao = q->Fields(3)->Value();
        }
    }
    poe(MainTableItem, "DESCRICAO_CATEGORIA_BEM", descricao);
    poe(MainTableItem, "CALCULAR_DEPRECIACAO", calcula);
    // The item's copy of the flag was written just above, so regraDepreciacaoCategoria reaches the
    // same decision when the tab is laid out again.
    if (calcula.toInt() != 1) {
        TabDepreciacao->SetTabVisible(false);
        return;
    }
    TabDepreciacao->SetTabVisible(true);
    const bool livre = taxa.toDouble() == 0;
    // The category's rate overwrites what the item had, and the useful life is derived from it: 20
    // % a year gives 100 / 20 = 5 years. A rate of 0 skips this, which also avoids the division by
    // zero, and leaves the fields open for typing.
    if (!livre) {
        campo("TAXA_DEPRECIACAO_BEM")->SetValue(taxa.toDouble());
        campo("VIDA_UTIL_BEM")->SetValue(100.0 / taxa.toDouble());
    }
    for (TDBEdit *e : {DBEdit27, DBEdit31})
        pintaEditavel(e, livre);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit31Exit(QObject *)
{
    if (!MainTableItem || !editando())
        return;
    // The same formula for a typed rate: 25 % gives 4 years, and a rate of 0 gives a life of 0
    // instead of a division by zero.
    const double taxa = valor("TAXA_DEPRECIACAO_BEM");
    campo("VIDA_UTIL_BEM")->SetValue(taxa == 0 ? 0.0 : 100.0 / taxa);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditMarcaBemExit(QObject *)
{
    if (!MainTableItem || vazio(campo("CODIGO_MARCA_BEM")))
        return;
    // The code is read once and used for both look-ups, so ID and description come from the same
    // brand code.
    const QVariant codigo = campo("CODIGO_MARCA_BEM")->AsFloat();
    nota_entrada::editaSeNavegando(MainTableItem);
    campo("ID_MARCA_BEM")->SetValue(BuscaValor(QStringLiteral("NOVRA_FIS.MARCA_BEM"), QStringLiteral("ID_MARCA_BEM"), QStringLiteral("CODIGO_MARCA_BEM"), QString(), codigo));
    poe(MainTableItem, "DESCRICAO_MARCA_BEM",
        BuscaValor(QStringLiteral("NOVRA_FIS.MARCA_BEM"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_MARCA_BEM"), QString(), codigo));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditModeloBemExit(QObject *)
{
    // A model is resolved only within a brand, so both are required. Without a resolved brand the
    // ID and the description stay as they are.
    if (!MainTableItem || vazio(campo("CODIGO_MODELO_BEM")) || vazio(campo("ID_MARCA_BEM")))
        return;
    const QVariant codigo = campo("CODIGO_MODELO_BEM")->AsFloat();
    // The brand is part of the condition, so a model code used by two brands resolves to the model
    // of the item's own brand.
    const QString daMarca = QStringLiteral("ID_MARCA_BEM = ") + numeroSql(campo("ID_MARCA_BEM")->AsFloat());
    nota_entrada::editaSeNavegando(MainTableItem);
    campo("ID_MODELO_BEM")->SetValue(BuscaValor(QStringLiteral("NOVRA_FIS.MODELO_BEM"), QStringLiteral("ID_MODELO_BEM"), QStringLiteral("CODIGO_MODELO_BEM"), daMarca, codigo));
    poe(MainTableItem, "DESCRICAO_MODELO_BEM",
        BuscaValor(QStringLiteral("NOVRA_FIS.MODELO_BEM"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_MODELO_BEM"), daMarca, codigo));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit23Exit(QObject *)
{
    if (!MainTableItem || vazio(campo("CODIGO_OBJETO_CUSTO_BEM")))
        return;
    nota_entrada::editaSeNavegando(MainTableItem);
    // The description is looked up among active cost objects only, the same set the search offers.
    poe(MainTableItem, "DESCRICAO_OBJETO_CUSTO",
        BuscaValor(QStringLiteral("NOVRA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_OBJETO_CUSTO"), QStringLiteral("ATIVO = 1"),
                   campo("CODIGO_OBJETO_CUSTO_BEM")->AsFloat()));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditLocalBemExit(QObject *)
{
    if (!MainTableItem || vazio(campo("ID_LOCAL_BEM")))
        return;
    // Only the label changes, so the item is not put in edit state here; the code itself is
    // already in its field.
    lblDescLocal->setText(
        BuscaValor(QStringLiteral("NOVRA_FIS.LOCAL"), QStringLiteral("DESCRICAO"), QStringLiteral("ID_LOCAL"), QString(), campo("ID_LOCAL_BEM")->AsFloat()).toString());
}

// ---- The initial asset code -------------------------------------------------------------------

double TF_Nota_Entrada_Detalhe_Item_Novo::ProximoCodigoBem()
{
    // The highest code of all companies plus one; an empty table gives 1. The number is not
    // reserved, and another user may be offered the same one, which is why the code is checked
    // again on leaving the field and at registration.
    return nota_entrada::escalar(QStringLiteral("SELECT /*PRG #1757*/ NVL(MAX(CODIGO_BEM), 0) + 1 PROXIMO FROM NOVRA_FIS.BEM"), {}).toDouble();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit34Enter(QObject *)
{
    if (!MainTableItem)
        return;
    // The next code is suggested only for an empty field, and written only while the item can be
    // edited, so merely passing through the field of a browsed item changes nothing.
    if (DBEdit34->Text().trimmed().isEmpty()) {
        const double proximo = ProximoCodigoBem();
        if (editando())
            campo("CODIGO_BEM_INICIAL")->SetAsFloat(proximo);
    }
    codBemNew = campo("CODIGO_BEM_INICIAL")->AsString();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit34Exit(QObject *)
{
    if (!MainTableItem)
        return;
    // The typed text may still be in the control and not in the field. UpdateRecord brings it
    // over, so that the check below sees the new code and not the previous one.
    if (editando() && DBEdit34->Field())
        MainTableItem->UpdateRecord();
    codBemNew = campo("CODIGO_BEM_INICIAL")->AsString().trimmed();
    // Codes are unique within a company: another item's asset may not hold it.
    const int usados = codBemNew.isEmpty()
                           ? 0
                           : nota_entrada::escalar(QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) FROM NOVRA_FIS.BEM WHERE CODIGO_BEM = :CODIGO AND CODIGO_EMPRESA = :EMPRESA\n"
                                                                  "   AND NVL(SEQUENCIAL_ITEM_ENTRADA, -1) <> :ITEM"),
                                                   {{QStringLiteral("CODIGO"), codBemNew.toDouble()},
                                                    {QStringLiteral("EMPRESA"), valor("CODIGO_EMPRESA")},
                                                    {QStringLiteral("ITEM"), valor("SEQUENCIAL_ITEM_ENTRADA")}})
                                 .toInt();
    // The item's own assets do not count, while an asset without an item does, since its null
    // becomes -1 and differs from the item's number. Abort ends the handler before the save below,
    // with the focus back on the code.
    if (usados > 0) {
        MessageBox(QStringLiteral("O Código do Bem informado já existe! Por favor verifique"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        FocaControle(DBEdit34);
        Abort();
    }
    // Only a changed code in a row that already exists is stored right away. A row still being
    // inserted waits for its normal first save, where GerarBem deals with the assets.
    if (codBemNew != codBemOld && MainTableItem->State() == TDataSetState::dsEdit) {
        gravaItemSemEventos();
        reabreSeriePlaca();
    }
}

// ---- Registering the assets of a new item -----------------------------------------------------

bool TF_Nota_Entrada_Detalhe_Item_Novo::GerarBem()
{
    // Registers the assets of the item through the database package. Each normal return is true,
    // also when there is nothing to register; a failure reaches the caller as an exception.
    TQuery *i = MainTableItem;
    if (!i && F_Nota_Entrada_Detalhe_Novo)
        i = F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada;
    // Only the operations that create assets go on; an item that refers to an existing asset needs
    // no registration.
    if (!i || controle_patrimonial != 1 || (vOperacaoControlePatrimonial != QLatin1String("A") && vOperacaoControlePatrimonial != QLatin1String("T")))
        return true;
    auto f = [i](const char *c) { return i->FieldByName(QString::fromLatin1(c)); };
    // Nothing of the asset typed yet: the assets come with a later save.
    if (vazio(f("DESCRICAO_BEM")) && vazio(f("ID_CATEGORIA_BEM")) && vazio(f("CODIGO_MARCA_BEM")) && vazio(f("CODIGO_MODELO_BEM"))
        && f("GERAR_CIAP_BEM")->AsInteger() != 1)
        return true;
    // The item's number is read once and handed to each package call, so it must already be filled
    // in when the method is called.
    const QVariant item = f("SEQUENCIAL_ITEM_ENTRADA")->Value();
    auto gera = NovaConsulta(
        QStringLiteral("BEGIN /*PRG #1757*/ NOVRA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM(:SEQUENCIAL_ITEM_ENTRADA, :QUANTIDADE_NEW); END;"));
    gera->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsFloat(item.toDouble());
    gera->ParamByName(QStringLiteral("QUANTIDADE_NEW"))->SetAsFloat(f("QUANTIDADE_UND")->AsFloat());
    try {
        // The package calls depend on their order: first the units for the item's quantity, then
        // the removal of the item's assets, and only after that the test for a taken code.
        gera->ExecSQL();
        auto exclui = NovaConsulta(QStringLiteral("BEGIN /*PRG #1757*/ NOVRA_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM(:SEQUENCIAL_ITEM_ENTRADA); END;"));
        exclui->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsFloat(item.toDouble());
        exclui->ExecSQL();
        // A code another item's asset holds, in any company, gives way to the next free one.
        const bool tomado = !codBemNew.trimmed().isEmpty()
                            && nota_entrada::escalar(QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) FROM NOVRA_FIS.BEM WHERE CODIGO_BEM = :CODIGO\n"
                                                                    "   AND NVL(SEQUENCIAL_ITEM_ENTRADA, -1) <> :ITEM"),
                                                     {{QStringLiteral("CODIGO"), codBemNew.trimmed().toDouble()}, {QStringLiteral("ITEM"), item.toDouble()}})
                                       .toInt()
                                   > 0;
        if (tomado) {
            // The next code is read after EXCLUIR_BEM has run. It is formatted as plain digits,
            // since codBemNew is text and is compared and sent as such.
            const double proximo = ProximoCodigoBem();
            codBemNew = numeroSql(proximo);
            auto inclui = NovaConsulta(QStringLiteral(
                "BEGIN /*PRG #1757*/ NOVRA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM(:SEQUENCIAL_NOTA_ENTRADA, :QUANTIDADE, :SEQUENCIAL_ITEM_ENTRADA, :DESCRICAO_BEM,\n"
                "  :COMPLEMENTO_BEM, :ID_CATEGORIA_BEM, :ID_MARCA_BEM, :ID_MODELO_BEM, :VALOR_TOTAL, :VALOR_BASE_DEPRECIACAO_BEM, :VIDA_UTIL_BEM,\n"
                "  :TAXA_DEPRECIACAO_BEM, :VALOR_DEPRECIACAO_ACUMULADA, :CODIGO_OBJETO_CUSTO_BEM, :ID_LOCAL_BEM, :RESPONSAVEL_BEM, :ID_BEM,\n"
                "  :OBSERVACAO_LOCAL_BEM, :CODIGO_BEM_INICIAL, :VALOR_BASE_CIAP, :CREDITA_PIS, :ALIQUOTA_PIS, :CREDITA_COFINS, :ALIQUOTA_COFINS,\n"
                "  :ID_AGREGADO, :NUMERO_PARCELA_CIAP_BEM, :VALOR_ORIGINAL_CIAP_BEM); END;"));
            // A null is sent as null. Reading it with AsFloat alone would give 0, and the package
            // could not tell a missing category or rate from a real zero.
            auto numero = [&](const char *param, const char *coluna) {
                TField *c = f(coluna);
                inclui->ParamByName(QString::fromLatin1(param))->SetValue(c->IsNull() ? QVariant() : QVariant(c->AsFloat()));
            };
            auto texto = [&](const char *param, const char *coluna) { inclui->ParamByName(QString::fromLatin1(param))->SetAsString(f(coluna)->AsString()); };
            numero("SEQUENCIAL_NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA");
            numero("QUANTIDADE", "QUANTIDADE_UND");
            numero("SEQUENCIAL_ITEM_ENTRADA", "SEQUENCIAL_ITEM_ENTRADA");
            texto("DESCRICAO_BEM", "DESCRICAO_BEM");
            texto("COMPLEMENTO_BEM", "COMPLEMENTO_BEM");
            for (const char *c : {"ID_CATEGORIA_BEM", "ID_MARCA_BEM", "ID_MODELO_BEM"})
                numero(c, c);
            // The parameter is called VALOR_TOTAL but receives the value of one unit, the same
            // column that becomes the acquisition value when the asset is updated later.
            numero("VALOR_TOTAL", "VALOR_UNITARIO_ITEM");
            for (const char *c : {"VALOR_BASE_DEPRECIACAO_BEM", "VIDA_UTIL_BEM", "TAXA_DEPRECIACAO_BEM", "VALOR_DEPRECIACAO_ACUMULADA"})
                numero(c, c);
            for (const char *c : {"CODIGO_OBJETO_CUSTO_BEM", "ID_LOCAL_BEM", "RESPONSAVEL_BEM"})
                texto(c, c);
            numero("ID_BEM", "ID_BEM");
            texto("OBSERVACAO_LOCAL_BEM", "OBSERVACAO_LOCAL_BEM");
            // The code comes from codBemNew and not from the item's field, which still holds the
            // taken code at this point.
            inclui->ParamByName(QStringLiteral("CODIGO_BEM_INICIAL"))->SetAsString(codBemNew);
            numero("VALOR_BASE_CIAP", "VALOR_BASE_CIAP_BEM");
            for (const char *c : {"CREDITA_PIS", "ALIQUOTA_PIS", "CREDITA_COFINS", "ALIQUOTA_COFINS"})
                numero(c, c);
            texto("ID_AGREGADO", "ID_AGREGADO");
            numero("NUMERO_PARCELA_CIAP_BEM", "NUMERO_PARCELA_CIAP_BEM");
            numero("VALOR_ORIGINAL_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM");
            inclui->ExecSQL();
            // The field takes the new code only after the package call succeeded, so an error does
            // not leave the item showing a code under which nothing was registered.
            if (nota_entrada::editando(i))
                f("CODIGO_BEM_INICIAL")->SetAsFloat(proximo);
        }
    } catch (...) {
        // The units are read again on failure too, so the grid shows what the database holds, and
        // the exception then goes on to the caller. The test covers an editor whose asset tab was
        // never wired.
        if (Q_SeriePlaca)
            reabreSeriePlaca();
        throw;
    }
    if (Q_SeriePlaca)
        reabreSeriePlaca();
    return true;
}

// ---- The units spread over cost objects -------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::somaLocalizacao(bool avisa)
{
    if (!MainTableItem || !MainTableItem->Active())
        return;
    auto q = NovaConsulta(kSqlSomaLocalizacao);
    q->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetValue(campo("SEQUENCIAL_ITEM_ENTRADA")->Value());
    q->Open();
    const bool linhas = q->Fields(0)->AsInteger() > 0;
    const double soma = q->Fields(1)->AsFloat();
    // An invalid QVariant means "no distribution", while 0 means rows whose quantities add up to
    // zero. Code that reads qtde_objeto has to keep the two apart.
    qtde_objeto = linhas ? QVariant(soma) : QVariant();
    if (lblTotalLocalizacao)
        lblTotalLocalizacao->setText(FormatFloat(QStringLiteral(",0.####"), soma));
    // With a purchase quantity of 10, rows of 6 and 4 pass, while 6 and 5 give 11 and raise the
    // message. It runs after the row has been stored and does not raise, so it warns and returns
    // the focus to the grid without undoing the row.
    if (avisa && soma > 0 && soma > valor("QUANTIDADE_CONVERSAO")) {
        MessageBox(QStringLiteral("A soma das quantidades não poderá ultrapassar a quantidade Compra do Item da Nota! "), QStringLiteral("Erro"),
                   MB_OK | MB_ICONERROR);
        FocaControle(DBGridLocalizacao);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::gravaItemAntesLocalizacao()
{
    // The distribution rows carry the item's number, so a pending item is stored before they are
    // touched. This is the full save with its events, unlike gravaItemSemEventos, and an exception
    // from it also stops the caller before any row is added or deleted.
    if (!editando())
        return;
    salva();
    // The save leaves the item browsing; it goes back to edit state so that the user can continue
    // with the other fields.
    nota_entrada::editaSeNavegando(MainTableItem);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_AdicionaHistoricoClick(QObject *)
{
    if (!MainTableItem)
        return;
    // Must come before Append, whose AfterInsert handler copies the item's number into the new
    // row.
    gravaItemAntesLocalizacao();
    if (!Q_Localizacao_Bem->Active())
        reabreLocalizacao();
    FocaControle(DBGridLocalizacao);
    Q_Localizacao_Bem->Append();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_ExcluiHistoricoClick(QObject *)
{
    if (!MainTableItem)
        return;
    // The item is stored before the question is asked, so answering No cancels the deletion and
    // not that save.
    gravaItemAntesLocalizacao();
    if (MessageBox(QStringLiteral("Deseja excluir registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The AfterDelete handler then sends the deletion to the database and recalculates the total;
    // nothing more is needed here.
    if (Q_Localizacao_Bem->Active() && !Q_Localizacao_Bem->IsEmpty())
        Q_Localizacao_Bem->Delete();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::objetoCustoLocalizacao(const QVariant &codigo)
{
    nota_entrada::editaSeNavegando(Q_Localizacao_Bem);
    // Setting the code fires the column's change event, which fills in the description, so the
    // list must be in edit state before this line.
    Q_Localizacao_Bem->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(codigo);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::pesquisaObjetoCustoLocalizacao()
{
    // A closed list has no row to receive the choice, so the search is not opened at all.
    if (!Q_Localizacao_Bem->Active())
        return;
    const QVariant v = F_PesquisaGlobal2->Open(kSqlObjetosCusto, 2, 1, 1, pgWordSearch);
    if (!v.isNull())
        objetoCustoLocalizacao(v);
}
