// The entry category of the note: its search and the exit of its field, which lays the detail out
// for the category (issuer kind, flags, defaults, own numbering, groups and tabs). Defaults that
// overwrite typed data are written on a new note or on a real change of category only, so
// opening an existing note leaves its species and series as they were stored.
#include "db/DataSource.h"
#include "incoming/CamposNota.h"
#include "framework/U_PesquisaGlobal.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/FormBuilder.h"
#include "vcl/Menus.h"
#include "vcl/cxGridBanded.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using nota_entrada::editando;

// Ties the enabled state to the background colour, so a locked field also looks locked. The widget
// is dereferenced at once, so callers pass one that exists.
void habilita(QWidget *w, bool on)
{
    w->setEnabled(on);
    SetColor(w, on ? clr::clWindow : clr::clMenu);
}

// The condition of a category the user may use: active, and of the user when it is restricted.
const char *const kCategoriaPermitida =
    "   AND t.ATIVA = 1\n"
    "   AND ((T.UTILIZA_PERMISSAO_USUARIO = 0)\n"
    "    OR (T.UTILIZA_PERMISSAO_USUARIO = 1 AND EXISTS(SELECT 1\n"
    "          FROM NOVRA_MAT.CATEGORIA_ENTRADA_USUARIO Z WHERE Z.SEQUENCIAL_CATEGORIA_ENTRADA = T.SEQUENCIAL_CATEGORIA_ENTRADA\n"
    "           AND Z.USUARIO = USER)))\n";

}  // namespace

namespace {

// The widget in the cell left of a header control (the builder's caption of a field).
TLabel *rotuloAntes(QWidget *painel, QWidget *w)
{
    // The cast is unchecked, so the panel must be laid out by a grid. A control in column 0, one
    // that is not in the grid (coluna then stays 0), an empty cell on its left, or a neighbour
    // that is not a TLabel all give a null pointer, which callers must test.
    auto *grade = static_cast<QGridLayout *>(painel->layout());
    int linha = 0, coluna = 0, rs = 0, cs = 0;
    grade->getItemPosition(grade->indexOf(w), &linha, &coluna, &rs, &cs);
    QLayoutItem *item = coluna > 0 ? grade->itemAtPosition(linha, coluna - 1) : nullptr;
    return item ? qobject_cast<TLabel *>(item->widget()) : nullptr;
}

// Creates a named button with its hint but puts it in no layout and gives it no action; the caller
// does the placing.
TSpeedButton *botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new TSpeedButton(pai, texto);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    return b;
}

// A row of controls on a panel of its own, without margins.
QHBoxLayout *faixa(QWidget *pai, const char *nome, TPanel *&painel)
{
    // The new panel comes back through the reference, while the return value is the layout that
    // fills it. Callers add controls to the layout and must still place the panel itself in the
    // layout of pai.
    painel = new TPanel(pai);
    painel->setObjectName(QString::fromLatin1(nome));
    auto *h = new QHBoxLayout(painel);
    h->setContentsMargins(0, 0, 0, 0);
    return h;
}

// A lookup list of a query, by its key and shown column.
void listaDe(QObject *dono, TDBLookupComboBox *c, TQuery *q, const char *chave, const char *mostra)
{
    // Only wires the combo to the query through a new data source. It does not open the query, so
    // whoever opens it later must also call reloadList on the combo, as DBEdit28Exit does.
    auto *fonte = new TDataSource(dono);
    fonte->SetDataSet(q);
    c->ListSource = fonte;
    c->KeyField = QString::fromLatin1(chave);
    c->ListField = QString::fromLatin1(mostra);
}

}  // namespace

// Completes the fields and groups that DBEdit28Exit later shows, hides and fills. It needs the
// header grid, the bulletin grid and the group boxes to exist already, and it has to run before
// the first exit of DBEdit28, which uses the widgets created here.
void TF_Nota_Entrada_Detalhe_Novo::montaCategoria()
{
    // The sender is passed on because DBEdit28Exit treats its two callers differently: it moves
    // the focus onward only when the user really left DBEdit28, not after a pick through
    // b_categoria.
    DBEdit28->OnExit = [this](QObject *s) { DBEdit28Exit(s); };
    b_categoria->OnClick = [this](QObject *s) { b_categoriaClick(s); };

    // The destination state of a freight note.
    Q_UF = NovaQuery(this, QStringLiteral("Q_UF"), QStringLiteral("SELECT /*PRG #1754*/ E.UF, E.NOME FROM NOVRA_MAT.ESTADO E ORDER BY E.UF"));
    cmbUFDestino->setObjectName(QStringLiteral("cmbUFDestino"));
    cmbUFDestino->SetDataField(QStringLiteral("UF_DESTINO"));
    cmbUFDestino->setFixedWidth(60);
    // Key and shown column are the same, so the list displays exactly what UF_DESTINO stores.
    // DBEdit28Exit closes Q_UF on each pass and reopens it for a freight category only.
    listaDe(this, cmbUFDestino, Q_UF, "UF", "UF");
    // Only freight notes show it.
    lblUFDestino->hide();
    cmbUFDestino->hide();

    // The origin note's captions, shown and hidden with their edits.
    lblNFOrigem = rotuloAntes(pnTopoEsquerdo, dbNFOrigem);
    // The caption is null when the cell on the left holds no TLabel, so it is tested here and
    // again where DBEdit28Exit switches its visibility.
    if (lblNFOrigem)
        lblNFOrigem->setObjectName(QStringLiteral("lblNFOrigem"));
    {
        // The edit gains a caption without shifting the grid: its cell and spans are read first,
        // because they are lost once it leaves the grid, and then a panel with the caption and the
        // same edit takes over that cell.
        auto *grade = static_cast<QGridLayout *>(pnTopoEsquerdo->layout());
        int linha = 0, coluna = 0, rs = 0, cs = 0;
        grade->getItemPosition(grade->indexOf(dbSerieOrigem), &linha, &coluna, &rs, &cs);
        grade->removeWidget(dbSerieOrigem);
        TPanel *serie = nullptr;
        QHBoxLayout *h = faixa(pnTopoEsquerdo, "pnSerieOrigem", serie);
        lblSerieOrigem = new TLabel(serie, QStringLiteral("Série NF Origem"));
        lblSerieOrigem->setObjectName(QStringLiteral("lblSerieOrigem"));
        dbSerieOrigem->setParent(serie);
        h->addWidget(lblSerieOrigem);
        h->addWidget(dbSerieOrigem);
        grade->addWidget(serie, linha, coluna, rs, cs);
    }

    // The bulletins' buttons, below the bulletin.
    {
        // Grid rows count from 0, so rowCount() is the index of the first row after the existing
        // ones: with rows 0 and 1 in use, the buttons go to row 2. They span the full width of the
        // grid.
        auto *grade = static_cast<QGridLayout *>(GrBoletim->layout());
        TPanel *botoes = nullptr;
        QHBoxLayout *h = faixa(GrBoletim, "pnBotoesBoletim", botoes);
        SpeedButton8 = botao(botoes, "SpeedButton8", QStringLiteral("Adiciona"), QStringLiteral("Adiciona registro "));
        SpeedButton9 = botao(botoes, "SpeedButton9", QStringLiteral("Exclui"), QStringLiteral("Exclui registro "));
        h->addWidget(SpeedButton8);
        h->addWidget(SpeedButton9);
        h->addStretch(1);
        grade->addWidget(botoes, grade->rowCount(), 0, 1, qMax(1, grade->columnCount()));
    }

    // The distribution's apportionment table.
    {
        // The table's panel starts hidden and is shown when DBEdit28Exit meets a freight category.
        // The closing stretch keeps it at the top of the group box.
        auto *v = new QVBoxLayout(GrCusto);
        QHBoxLayout *h = faixa(GrCusto, "pnTabelaRateio", pnTabelaRateio);
        h->addWidget(new TLabel(pnTabelaRateio, QStringLiteral("Tabela Rateio")));
        auto *tabela = new TEdit(pnTabelaRateio);
        tabela->setObjectName(QStringLiteral("Edit2"));
        tabela->setFixedWidth(80);
        h->addWidget(tabela);
        h->addStretch(1);
        v->addWidget(pnTabelaRateio);
        v->addStretch(1);
        pnTabelaRateio->hide();
    }

    // The payables: buttons above their grid, the grid's menu clicking the buttons.
    {
        auto *v = new QVBoxLayout(GrTitulo);
        TPanel *botoes = nullptr;
        QHBoxLayout *h = faixa(GrTitulo, "pnBotoesTitulo", botoes);
        b_add_vencimento = botao(botoes, "b_add_vencimento", QStringLiteral("Adiciona"), QStringLiteral("Adiciona um novo registro"));
        b_modifica_vencimento = botao(botoes, "b_modifica_vencimento", QStringLiteral("Modifica"), QStringLiteral("Edita o registro corrente"));
        b_exclui_vencimento = botao(botoes, "b_exclui_vencimento", QStringLiteral("Exclui"), QStringLiteral("Exclui o registro corrente"));
        for (TSpeedButton *b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento})
            h->addWidget(b);
        h->addStretch(1);
        v->addWidget(botoes);
        // The grid is read-only, so payables are changed through the three buttons or the menu
        // that clicks them. Columns are declared and announced with ColumnsChanged before the data
        // source is attached.
        DS_Titulo_Pagar = new TDataSource(this);
        DS_Titulo_Pagar->setObjectName(QStringLiteral("DS_Titulo_Pagar"));
        DS_Titulo_Pagar->SetDataSet(Q_Titulo_Pagar);
        grd_Titulo_Pagar = new TcxGrid(GrTitulo);
        grd_Titulo_Pagar->setObjectName(QStringLiteral("grd_Titulo_Pagar"));
        view_Titulo_Pagar = grd_Titulo_Pagar->AddView();
        view_Titulo_Pagar->setObjectName(QStringLiteral("view_Titulo_Pagar"));
        view_Titulo_Pagar->ReadOnly = true;
        // Field names are plain ASCII and go through fromLatin1, but the captions carry accents
        // and need fromUtf8; "Título" would come out garbled the other way.
        const std::pair<const char *, const char *> colunas[] = {{"DATA_VENCIMENTO", "Vencimento"}, {"NUMERO_TITULO", "Título"}, {"CIFRA", "Moeda"},
                                                                 {"MORA_DIARIA", "Mora Diária"},    {"MULTA", "Multa"},           {"VALOR_TITULO", "Valor"}};
        for (const auto &c : colunas)
            view_Titulo_Pagar->AddColumn(QString::fromLatin1(c.first), QString::fromUtf8(c.second), 90);
        view_Titulo_Pagar->ColumnsChanged();
        view_Titulo_Pagar->SetDataSource(DS_Titulo_Pagar);
        v->addWidget(grd_Titulo_Pagar, 1);
        PopupMenu3 = new TPopupMenu(view_Titulo_Pagar);
        // The payables grid's keys (Enter "Modifica") act in that grid only.
        PopupMenu3->ControlsOnly = true;
        PopupMenu3->AttachTo(view_Titulo_Pagar);
        Adiciona3 = PopupMenu3->Add(QStringLiteral("Adiciona"), QStringLiteral("Ins"));
        Modifica3 = PopupMenu3->Add(QStringLiteral("Modifica"), QStringLiteral("Return"));
        Exclui3 = PopupMenu3->Add(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"));
        const std::pair<TMenuItem *, TSpeedButton *> itens[] = {{Adiciona3, b_add_vencimento}, {Modifica3, b_modifica_vencimento}, {Exclui3, b_exclui_vencimento}};
        for (const auto &i : itens) {
            // The handler copies the button pointer itself, since the array and the loop variable
            // are gone by the time a menu item is clicked. Testing isEnabled makes a shortcut obey
            // the same lock as the button.
            TSpeedButton *b = i.second;
            i.first->OnClick = [b](QObject *) {
                if (b->isEnabled())
                    b->Click();
            };
        }
    }

    // The physical reception of the conference: per material, pieces and kilos by source.
    if (auto *aba = PageControlConferencia->findChild<TTabSheet *>(QStringLiteral("tsDivergenciasNota"))) {
        // Built only when the conference page control has a tab of this name. The group starts
        // hidden, and the category decides in DBEdit28Exit whether it appears.
        auto *v = new QVBoxLayout(aba);
        GrRecepcaoFisica = new TGroupBox(aba, QStringLiteral("Detalhes da Recepção Física"));
        GrRecepcaoFisica->setObjectName(QStringLiteral("GrRecepcaoFisica"));
        auto *g = new QVBoxLayout(GrRecepcaoFisica);
        auto *grade = new TcxGrid(GrRecepcaoFisica);
        grade->setObjectName(QStringLiteral("grd_RecepcaoFisica"));
        view_RecepcaoFisica = AddBandedView(grade);
        view_RecepcaoFisica->setObjectName(QStringLiteral("view_RecepcaoFisica"));
        view_RecepcaoFisica->ReadOnly = true;
        // The band count is read before AddBand because it is the index the new band will get:
        // with n bands present, the next one is n. Reading it afterwards would attach the columns
        // to a band that does not exist.
        const int produto = int(view_RecepcaoFisica->Bands.size());
        view_RecepcaoFisica->AddBand(QStringLiteral("Produto"));
        view_RecepcaoFisica->AddColumn(produto, QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 193);
        view_RecepcaoFisica->AddColumn(produto, QStringLiteral("UNIDADE_ENTRADA"), QStringLiteral("Und"), 40);
        view_RecepcaoFisica->AddColumn(produto, QStringLiteral("TOLERANCIA_DESC"), QStringLiteral("Tolerância"), 70);
        view_RecepcaoFisica->AddColumn(produto, QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("Código"), 60);
        // Each row becomes a band with a pieces column and a kilos column. DBEdit28Exit finds
        // several of these columns by field name to hide or recaption them, so a renamed field
        // must be changed in both places.
        const struct {
            const char *banda, *quantidade, *peso;
        } bandas[] = {{"Nota Fiscal", "QTDE_NOTA", "PESO_NOTA"},
                      {"Recepção", "QTDE_RECEPCAO", "PESO_RECEPCAO"},
                      {"Refaturamento", "QTDE_REFATURAMENTO", "PESO_REFATURAMENTO"},
                      {"Ajus.Entrada(-)", "AJUSTE_ENTRADA_PC", "AJUSTE_ENTRADA"},
                      {"Ajus.Saída(+)", "AJUSTE_SAIDA_PC", "AJUSTE_SAIDA"},
                      {"NF Saída", "QUANTIDADE_SAIDA", "PESO_SAIDA"},
                      {"NF Compl.", "QTDE_NF_COMPLEMENTO", "PESO_NF_COMPLEMENTO"},
                      {"NF Dev.", "QTDE_NF_DEVOLUCAO", "PESO_NF_DEVOLUCAO"},
                      {"Diferença", "DIFERENCA_QTDE", "DIFERENCA_PESO"}};
        for (const auto &b : bandas) {
            const int i = int(view_RecepcaoFisica->Bands.size());
            view_RecepcaoFisica->AddBand(QString::fromUtf8(b.banda));
            view_RecepcaoFisica->AddColumn(i, QString::fromLatin1(b.quantidade), QStringLiteral("Pç"), 60);
            view_RecepcaoFisica->AddColumn(i, QString::fromLatin1(b.peso), QStringLiteral("Kg"), 80);
        }
        view_RecepcaoFisica->BandsChanged();
        g->addWidget(grade);
        v->addWidget(GrRecepcaoFisica, 1);
        GrRecepcaoFisica->hide();
    }
}

// Nests one panel per subject inside pnTransporte, with pnVolumes in a row of its own, so that
// DBEdit28Exit can hide the plate, the carrier or the volumes separately. It must run before the
// first exit of the category field.
void TF_Nota_Entrada_Detalhe_Novo::montaTransporte()
{
    // The freight modality, the transport modality, the carrier and the plate side by side; the
    // volumes below.
    Q_ModalidadeFrete = NovaQuery(this, QStringLiteral("Q_ModalidadeFrete"),
                                  QStringLiteral("SELECT /*PRG #1754*/ M.CODIGO_MODALIDADE_FRETE,\n"
                                                 "       SUBSTR(M.CODIGO_MODALIDADE_FRETE || ' - ' || M.DESCRICAO, 1, 120) DESCRICAO,\n"
                                                 "       CASE M.CODIGO_MODALIDADE_FRETE WHEN 0 THEN 'C' WHEN 1 THEN 'F' ELSE TO_CHAR(M.CODIGO_MODALIDADE_FRETE) END CODIGO\n"
                                                 "  FROM NOVRA_FIS.MODALIDADE_FRETE_NFE M\n"
                                                 " WHERE M.CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9) OR :TODAS = 1\n"
                                                 " ORDER BY M.CODIGO_MODALIDADE_FRETE"));
    // Every modality from the fourth NF-e layout on ("3.10" when the company names none).
    Q_ModalidadeFrete->BeforeOpen = [this](TDataSet *) {
        // Runs at each opening, so the list follows the company whose parameters are loaded at
        // that moment. Q_Parametros may be closed, empty or without the column; each case gives an
        // empty version.
        QString versao = Q_Parametros->Active() && !Q_Parametros->IsEmpty() && Q_Parametros->FindField(QStringLiteral("VERSAO_XML_NFE"))
                             ? Q_Parametros->FieldByName(QStringLiteral("VERSAO_XML_NFE"))->AsString().trimmed()
                             : QString();
        // Besides supplying the default, this guarantees that at(0) below has a character to read.
        if (versao.isEmpty())
            versao = QStringLiteral("3.10");
        // Only the first character decides. "3.10" gives 3, which is not above 3, so TODAS is 0
        // and the list keeps modalities 0 to 4 and 9; "4.00" gives 1 and lists the whole table. A
        // version that does not start with a digit counts as 0.
        Q_ModalidadeFrete->ParamByName(QStringLiteral("TODAS"))->SetAsInteger(versao.at(0).isDigit() && versao.at(0).digitValue() > 3 ? 1 : 0);
    };
    TFormBuilder t(tbsTransporte);
    pnTransporte = t.Painel("pnTransporte", 8);
    t.Linha();
    pnVolumes = t.Painel("pnVolumes", 8);
    TFormBuilder p(pnTransporte);
    pnModalidadeFrete = p.Painel("pnModalidadeFrete");
    {
        TFormBuilder m(pnModalidadeFrete);
        m.Rotulo(QStringLiteral("Modalidade Frete"));
        cmbModalidadeFrete = m.Poe(new TDBLookupComboBox(pnModalidadeFrete));
        cmbModalidadeFrete->setObjectName(QStringLiteral("cmbModalidadeFrete"));
        cmbModalidadeFrete->SetDataField(QStringLiteral("TIPO_FRETE"));
        cmbModalidadeFrete->setMinimumWidth(220);
        // TIPO_FRETE stores the query's CODIGO, not the number shown in the description: modality
        // 0 is stored as C, 1 as F, and the others as their number in text, such as 9 as "9".
        listaDe(this, cmbModalidadeFrete, Q_ModalidadeFrete, "CODIGO", "DESCRICAO");
    }
    pnModalidadeTransporte = p.Painel("pnModalidadeTransporte");
    {
        TFormBuilder m(pnModalidadeTransporte);
        m.Campo(QStringLiteral("Modalidade Transporte"), "DBEdit17", "CODIGO_MODALIDADE_TRANSPORTE", 50);
        m.Lupa("b_modalidade");
        m.Texto("DBTextModalidadeTransporte", "DESCRICAO_MODALIDADE_TRANSP", 2);
    }
    pnTransportadora = p.Painel("pnTransportadora");
    {
        TFormBuilder m(pnTransportadora);
        m.Campo(QStringLiteral("Transportadora"), "DBEdit13", "SEQUENCIAL_TRANSPORTADORA", 60);
        m.Lupa("b_transportadora");
        m.Texto("DBTextTransportadora", "RAZAO_SOCIAL", 2);
    }
    pnPlaca = p.Painel("pnPlaca");
    {
        TFormBuilder m(pnPlaca);
        DBEdtPlaca = m.Campo(QStringLiteral("Placa Veículo / UF"), "DBEdtPlaca", "PLACA_VEICULO", 80);
        m.Campo(QString(), "DBEdtUFPlaca", "UF_PLACA", 40);
    }
    TFormBuilder v(pnVolumes);
    v.Campo(QStringLiteral("Quantidade Volumes"), "DBEdtQuantidadeVolumes", "QUANTIDADE_VOLUMES", 60);
    v.Campo(QStringLiteral("Espécie Volumes"), "DBEdtEspecieVolumes", "ESPECIE_VOLUMES", 100);
    pnVolumes->hide();
    // Called last, when the controls of the transport tab have all been created.
    montaTransporteEventos();
}

void TF_Nota_Entrada_Detalhe_Novo::habilitaBotoesTitulo(bool habilita)
{
    // Buttons and menu items are switched together, because the items have shortcuts of their own
    // and would otherwise still look available while the buttons are locked.
    for (TSpeedButton *b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento})
        b->setEnabled(habilita);
    for (TMenuItem *m : {Adiciona3, Modifica3, Exclui3})
        m->setEnabled(habilita);
}

bool TF_Nota_Entrada_Detalhe_Novo::NovaDevolucaoFinanceiraVigente() const
{
    // Compares days without the time, and the start day itself counts: an entry at 08:00 qualifies
    // even if the configured start is 10:00 of the same day. Without a configured start, a note
    // table, the field or an entry date, the answer is false.
    const QVariant inicio = ValorConfiguracao(QStringLiteral("INICIO_NOVA_DEV_FINANCEIRA"));
    TField *entrada = MainTable ? MainTable->FindField(QStringLiteral("DATA_ENTRADA")) : nullptr;
    return !inicio.isNull() && entrada && !entrada->IsNull() && entrada->AsDateTime().date() >= inicio.toDateTime().date();
}

void TF_Nota_Entrada_Detalhe_Novo::ExibePaineisComissao()
{
    // The flags have a fixed precedence. Sale commission hides the purchase group even if a
    // purchase flag is also set; purchase commission and purchase freight share one group box, and
    // when both are set the title is that of the commission. DBEdit28Exit loads the flags before
    // calling this.
    if (valida_comissao) {
        pnComissaoVenda->setVisible(true);
        GrComissaoCompra->setVisible(false);
    } else if (valida_comissao_compra || valida_fechamento_frete_compra) {
        pnComissaoVenda->setVisible(false);
        GrComissaoCompra->setVisible(true);
        GrComissaoCompra->setTitle(valida_comissao_compra ? QStringLiteral("Fechamento Comissão Compra") : QStringLiteral("Fechamento Frete Compra"));
    } else {
        pnComissaoVenda->setVisible(false);
        GrComissaoCompra->setVisible(false);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::b_categoriaClick(QObject *)
{
    TDataSet *n = MainTable;
    // Fields can be written only while the note is being edited. Code and name of the employee are
    // cleared together, so that no name remains for a code that is gone; NOME is optional in the
    // data set.
    if (editando(n)) {
        n->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->Clear();
        if (TField *nome = n->FindField(QStringLiteral("NOME")))
            nome->Clear();
    }
    // A locked category field also blocks the search, since the button could otherwise change a
    // value that the user may not type.
    if (!DBEdit28->isEnabled())
        return;
    if (isVisible())
        DBEdit28->setFocus();
    // The query ends in WHERE 1 = 1 so that the shared condition, which begins with AND, can
    // simply be appended. The search therefore offers only categories that are active and open to
    // the current database user.
    const QVariant v = PesquisaGlobal(QStringLiteral("SELECT /*PRG #1754*/ t.descricao \"Descrição\", t.Sequencial_Categoria_Entrada \"Código\"\n"
                                                     "  FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA t WHERE 1 = 1\n")
                                          + QString::fromLatin1(kCategoriaPermitida),
                                      2, false);
    // A null result leaves the category as it was. The editing state is tested again because the
    // search itself can also run on a note that is only being viewed.
    if (v.isNull() || !editando(n))
        return;
    n->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetValue(v);
    // Setting the field from code does not fire the edit's exit, so the layout is applied by a
    // direct call. The sender is the button, which keeps the focus where it is.
    DBEdit28Exit(b_categoria);
}

// Applies the category in passes: flags read for any open note, then, only while editing, the
// name, the defaults, the visibility of groups and tabs, and the numbering. Order matters because
// later steps overwrite ESPECIE and SERIE set by earlier ones, and the helpers called at the end
// depend on the fields and members set before them.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit(QObject *sender)
{
    TDataSet *n = MainTable;
    if (!n || !n->Active())
        return;
    auto campo = [n](const char *c) { return n->FieldByName(QString::fromLatin1(c)); };
    TF_Nota_Entrada_Novo *ws = F_Nota_Entrada_Novo;
    // The company is a parameter that counts only at opening, hence the close first. The query is
    // reopened before numbering values are taken, so they are current and belong to the note's
    // company.
    auto reabreParametros = [&] {
        Q_Parametros->Close();
        Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo("CODIGO_EMPRESA")->Value());
        Q_Parametros->Open();
    };
    // A company without parameters, or a column that is absent, yields a null value instead of an
    // error. Read as a number this is 0, so a missing CONTROLA_NUMERACAO_NOTA counts as not
    // controlled.
    auto parametro = [&](const char *c) {
        TField *f = Q_Parametros->IsEmpty() ? nullptr : Q_Parametros->FindField(QString::fromLatin1(c));
        return f ? f->Value() : QVariant();
    };
    reabreParametros();
    const QVariant codigo = campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value();
    // Overwrites species and series without looking at their contents, so where it is combined
    // with the model's defaults it has to run after them.
    auto produtorRural = [&] {
        campo("ESPECIE")->SetValue(parametro("ESPECIE_NFE_ENT_PRODUTOR_RURAL"));
        campo("SERIE")->SetValue(parametro("SERIE_NFE_ENT_PRODUTOR_RURAL"));
    };
    // The model's default series (in its format) and, when asked, its species.
    auto padraoDoModelo = [&](bool especie, bool especieSoInformada) {
        // With no row for the model nothing is touched. The plain default series is written first
        // and replaced by the formatted one when the model has a format. For the species, especie
        // allows the write, and especieSoInformada keeps the present value when the model has no
        // default; without it, a null default clears the field.
        Q_EspecieSerie->Close();
        Q_EspecieSerie->ParamByName(QStringLiteral("CODIGO"))->SetValue(campo("CODIGO_MODELO_DOCUMENTO")->Value());
        Q_EspecieSerie->Open();
        if (Q_EspecieSerie->IsEmpty())
            return;
        TField *padrao = Q_EspecieSerie->FieldByName(QStringLiteral("SERIE_PADRAO"));
        TField *especiePadrao = Q_EspecieSerie->FieldByName(QStringLiteral("ESPECIE_PADRAO"));
        if (!padrao->IsNull())
            campo("SERIE")->SetValue(padrao->Value());
        if (especie && !(especieSoInformada && especiePadrao->IsNull()))
            campo("ESPECIE")->SetValue(especiePadrao->Value());
        if (!Q_EspecieSerie->FieldByName(QStringLiteral("FORMATO_SERIE"))->IsNull() && !padrao->IsNull())
            campo("SERIE")->SetValue(Q_EspecieSerie->FieldByName(QStringLiteral("SERIE_FORMATADA"))->Value());
    };

    // Read before the editing test below, so these three members are also right for a note opened
    // just for viewing. Columns are taken by position and must keep the order of the SELECT. An
    // unknown category returns no row and leaves the members as they were.
    auto flags = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ N.IMPRIME_NOTA_DEVOLUCAO, N.NOTA_TRANSFERENCIA_ICMS, NFE_ESTORNO\n"
                                             "  FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA N WHERE N.SEQUENCIAL_CATEGORIA_ENTRADA = :CODIGO_CATEGORIA"));
    flags->ParamByName(QStringLiteral("CODIGO_CATEGORIA"))->SetValue(codigo);
    flags->Open();
    if (!flags->IsEmpty()) {
        v_atualiza_boletim = flags->Fields(0)->AsInteger() == 0;
        NFE_transferenciaICMS = flags->Fields(1)->AsFloat();
        NFeEstorno = flags->Fields(2)->AsFloat();
    }
    // From here on fields are written, which needs a note in insert or edit state. A note that is
    // merely viewed has its parameters and the three flags refreshed and keeps its present layout.
    if (!editando(n))
        return;
    // Hidden first and shown again near the end if the category relates documents, so a category
    // that is not found leaves the tab hidden.
    tsDocumentosRelacionados->SetTabVisible(false);

    const bool inserindo = n->State() == TDataSetState::dsInsert;
    // OldValue is the category as stored. Stored 12 and typed 12 is no change, 12 to 15 is one,
    // and so is going from or to null; two nulls are not. Comparing as doubles keeps a mere
    // difference of variant type from looking like a change.
    const QVariant antes = campo("SEQUENCIAL_CATEGORIA_ENTRADA")->OldValue();
    // A real change of category: on an existing note, another category than the stored one.
    const bool trocou = inserindo || (antes.isNull() ? !codigo.isNull() : codigo.isNull() || antes.toDouble() != codigo.toDouble());
    // The name is looked up under the user's permission, so a forbidden or inactive category gets
    // a blank name. Skipping this when nothing changed lets an old note keep the name of a
    // category that has since been deactivated or restricted.
    if (trocou) {
        auto nome = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ t.descricao, t.nota_complemento FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA t\n"
                                                " WHERE t.SEQUENCIAL_CATEGORIA_ENTRADA = :CODIGO_CATEGORIA\n")
                                 + QString::fromLatin1(kCategoriaPermitida));
        nome->ParamByName(QStringLiteral("CODIGO_CATEGORIA"))->SetValue(codigo);
        nome->Open();
        if (nome->IsEmpty()) {
            campo("NOME_CATEGORIA")->SetAsString(QString());
            campo("CATEGORIA_NOTA_COMPLEMENTO")->Clear();
        } else {
            campo("NOME_CATEGORIA")->SetValue(nome->Fields(0)->Value());
            campo("CATEGORIA_NOTA_COMPLEMENTO")->SetValue(nome->Fields(1)->Value());
        }
    }

    // Unlike the name query, this one ignores permission and activity, so the layout of an old
    // note still follows its stored category. The left join keeps categories without a model. With
    // a format, "1" and "000" give " 001", where the blank is room for the sign, and LTRIM leaves
    // "001".
    auto cat = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ C.*, MDE.CODIGO CODIGO_MODELO_DOCUMENTO_EFD, MDE.DESCRICAO DESC_MODELO_DOCUMENTO_EFD,\n"
                                           "       CASE WHEN MDE.FORMATO_SERIE IS NOT NULL THEN LTRIM(TO_CHAR(TO_NUMBER(MDE.SERIE_PADRAO), MDE.FORMATO_SERIE))\n"
                                           "            ELSE MDE.SERIE_PADRAO END SERIE_PADRAO_CATEGORIA\n"
                                           "  FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
                                           "  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD MDE ON MDE.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD\n"
                                           " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :CODIGO_CATEGORIA"));
    cat->ParamByName(QStringLiteral("CODIGO_CATEGORIA"))->SetValue(codigo);
    cat->Open();
    // A missing row or column reads as 0, so each test against 1 below fails quietly. Where null
    // must be told apart from 0, or copied into the note as null, cv is used instead.
    auto c = [&cat](const char *coluna) {
        TField *f = cat->IsEmpty() ? nullptr : cat->FindField(QString::fromLatin1(coluna));
        return f ? f->AsInteger() : 0;
    };
    auto cv = [&cat](const char *coluna) {
        TField *f = cat->IsEmpty() ? nullptr : cat->FindField(QString::fromLatin1(coluna));
        return f ? f->Value() : QVariant();
    };
    // The main note window may not exist, so ws is tested. Under any calculation method other than
    // METODO_M the member is reset to 0, whatever the category says.
    vInformarQtdeAuxMovEstoque = ws && ws->vCalculoFaturamento == QLatin1String("METODO_M") ? c("INFORMAR_QTDE_AUX_MOV_ESTOQUE") : 0;

    if (!cat->IsEmpty()) {
        // Loaded ahead of the rest because later steps rely on them: vNFE_Produtor_Rural decides
        // on series, species and number type, and the three valida_ flags choose the commission
        // panels at the end.
        vNFE_Produtor_Rural = c("NFE_PRODUTOR_RURAL");
        utiliza_registroc100 = c("EFD_REGISTROC100");
        vObrigatorioTituloPagar = c("OBRIGATORIO_TITULO_PAGAR");
        vRealizaApontamentoRetornoNotaRemessa = c("REALIZAR_APONTAMENTO_RET_REM");
        utilizaQuantidadeCaixa = c("UTILIZA_QUANTIDADE_CAIXA");
        valida_comissao = c("VALIDA_COMISSAO") == 1;
        valida_comissao_compra = c("VALIDA_COMISSAO_COMPRA") == 1;
        valida_fechamento_frete_compra = c("VALIDA_FECHAMENTO_FRETE_COMPRA") == 1;
        SetsolicitarBoletimOcorrencia(c("SOLICITAR_BOLETIM_OCORRENCIA"));

        // The two columns of the loop are optional in the note's data set, so they are looked up
        // with FindField and skipped when absent, while EH_FRETE is required.
        if (inserindo) {
            campo("EH_FRETE")->SetValue(c("FRETE"));
            for (const char *col : {"CREDITO_CIAP", "EXIGE_OS_MNT_APLICACAO_DIRETA"})
                if (TField *f = n->FindField(QString::fromLatin1(col)))
                    f->SetValue(c(col));
        }
        // Written only when it differs (Null reads as 0), so that opening a note changes nothing.
        if (campo("IMPRIME_NOTA")->AsInteger() != c("IMPRIME_NOTA_DEVOLUCAO"))
            campo("IMPRIME_NOTA")->SetValue(c("IMPRIME_NOTA_DEVOLUCAO"));
        // The category's model is a starting value for new notes only. The series written here is
        // provisional: the return, own numbering and typed numbering steps below may replace it.
        if (inserindo) {
            campo("CODIGO_MODELO_DOCUMENTO")->SetValue(cv("CODIGO_MODELO_DOCUMENTO_EFD"));
            campo("DESCRICAO_MODELO_DOCUMENTO")->SetValue(cv("DESC_MODELO_DOCUMENTO_EFD"));
            campo("ID_MODELO_DOCUMENTO_EFD")->SetValue(cv("ID_MODELO_DOCUMENTO_EFD"));
            campo("SERIE")->SetValue(cv("SERIE_PADRAO_CATEGORIA"));
            v_codigo_modelo_documento_old = campo("CODIGO_MODELO_DOCUMENTO")->AsString();
        }
        ExibeChaveAcesso();
        v_credito_icms_ativo_permanente = c("CREDITO_ICMS_ATIVO_PERMANENTE");
        if (vNFE_Produtor_Rural == 1 && trocou) {
            reabreParametros();
            produtorRural();
        }
        // A purchase of fixed assets with ICMS credit has no value of its own.
        const bool ativo = c("CREDITO_ICMS_ATIVO_PERMANENTE") == 1;
        const std::pair<TDBEdit *, const char *> totais[] = {{DBEdtTotalProdutos, "TOTAL_PRODUTOS"},
                                                             {DBEdtDescontos, "DESCONTOS"},
                                                             {DBEdtDespesas, "DESPESAS_ACESSORIAS"},
                                                             {DBEdtValorServico, "VALOR_SERVICO"},
                                                             {DBEdtValorTotal, "VALOR_TOTAL"}};
        // Zeroing goes with locking, so the user cannot type a total back in. For other categories
        // the amounts stay untouched and the fields are unlocked again, which undoes an earlier
        // choice of a fixed asset category.
        for (const auto &t : totais) {
            if (ativo)
                campo(t.second)->SetValue(0);
            habilita(t.first, !ativo);
        }
        // Payables can be added or changed only when the credit flag is exactly 0. The grid itself
        // stays enabled, so existing payables can still be browsed while the buttons are locked.
        habilitaBotoesTitulo(!ativo && v_credito_icms_ativo_permanente == 0);
        grd_Titulo_Pagar->setEnabled(true);

        GrRecepcao->setVisible(c("SOLICITA_NUMERO_RECEPCAO") == 1);
        Estoque = c("ESTOQUE");
        TabSheetFrete->SetTabVisible(false);
        // A freight note names the state its freight goes to.
        const bool frete = c("FRETE") == 1;
        lblUFDestino->setVisible(frete);
        cmbUFDestino->setVisible(frete);
        // Closing first empties the list for categories without freight, and the reload further
        // down brings the combo in line in both cases. Clearing UF_DESTINO keeps a state chosen
        // earlier from being saved behind a hidden control.
        Q_UF->Close();
        if (frete) {
            pnTabelaRateio->setVisible(true);
            Q_UF->Open();
        } else {
            campo("UF_DESTINO")->Clear();
        }
        cmbUFDestino->reloadList();

        // The tab opens only for LIVRO_FISCAL or CONTA_DEBITO; INCLUIR_ESC_PIS_COFINS alone does
        // not open it. With 0 and 1 the tab appears with the other taxes, and the ICMS/IPI group
        // joins them only if that third flag is 1.
        if (c("LIVRO_FISCAL") == 0 && c("CONTA_DEBITO") == 0) {
            TabSheetImpostos->SetTabVisible(false);
        } else {
            TabSheetImpostos->SetTabVisible(true);
            GrIcmsIpi->setVisible(c("LIVRO_FISCAL") == 1 || c("INCLUIR_ESC_PIS_COFINS") == 1);
            GrOutrosImpostos->setVisible(c("CONTA_DEBITO") == 1);
        }
        TabSheetEquipamento->SetTabVisible(c("INFORMAR_EQUIPAMENTO_ITEM") == 1);
        TabInvoice->SetTabVisible(c("UTILIZA_INVOICE") == 1);

        const bool regraFinanceira = NovaDevolucaoFinanceiraVigente();
        // The order of this chain is the precedence: occurrence bulletin, supply order, expense
        // contract and, failing these, purchase order. A category flagged for both bulletin and
        // supply order is handled as a bulletin. The financial rule group can appear only in the
        // bulletin branch, and only when the new rule is in force on the entry date.
        if (c("SOLICITAR_BOLETIM_OCORRENCIA") == 1) {
            GrBoletim->setVisible(true);
            GrOrdemCompra->setVisible(false);
            GrOrdemAbastecimento->setVisible(false);
            solicita_boletim_ocorrencia = 1;
            exige_ordem_abastecimento = 0;
            GrRegraFinanceira->setVisible(regraFinanceira);
        } else if (c("EXIGE_ORDEM_ABASTECIMENTO") == 1) {
            for (QWidget *g : std::initializer_list<QWidget *>{GrBoletim, GrRegraFinanceira, GrOrdemCompra})
                g->setVisible(false);
            GrOrdemAbastecimento->setVisible(true);
            solicita_boletim_ocorrencia = 0;
            exige_ordem_abastecimento = 1;
        } else if (c("CONTRATO_DESPESA") == 1) {
            GrContrato->setVisible(true);
            for (QWidget *g : std::initializer_list<QWidget *>{GrOrdemCompra, GrBoletim, GrRegraFinanceira, GrOrdemAbastecimento, GrCartaFrete, GrOrdemCompraAnimais})
                g->setVisible(false);
            solicita_boletim_ocorrencia = 0;
            exige_ordem_abastecimento = 0;
            contrato_despesa = 1;
        } else {
            GrContrato->setVisible(false);
            GrOrdemCompra->setVisible(true);
            for (QWidget *g : std::initializer_list<QWidget *>{GrBoletim, GrRegraFinanceira, GrOrdemAbastecimento})
                g->setVisible(false);
            solicita_boletim_ocorrencia = 0;
            exige_ordem_abastecimento = 0;
            contrato_despesa = 0;
        }
        // Comes after the chain because it overrides it: a purchase of animals hides the bulletin
        // and purchase order groups that the chain may just have shown, and resets the bulletin
        // flag read at the end.
        if (c("EXIGE_ORDEM_COMPRA_ANIMAIS") == 1) {
            for (QWidget *g : std::initializer_list<QWidget *>{GrBoletim, GrRegraFinanceira, GrOrdemCompra})
                g->setVisible(false);
            solicita_boletim_ocorrencia = 0;
            GrOrdemCompraAnimais->setVisible(true);
        } else {
            GrOrdemCompraAnimais->setVisible(false);
        }
        // This tab follows the system configuration, not the category.
        tbsContabil->SetTabVisible(ValorConfiguracao(QStringLiteral("UTILIZA_OBJETO_CUSTO_ENTRADA")).toInt() == 1);

        // The model is read from the note, not from the category, because on an existing note the
        // two can differ. A note of model 57 thus gets the transport tab even when none of the
        // three category flags is set.
        const QString modelo = campo("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed();
        const bool modeloTransporte = modelo == QLatin1String("57") || modelo == QLatin1String("63") || modelo == QLatin1String("67");
        if (c("REGISTRO_88_GRF") != 1 && c("IMPORTACAO") != 1 && c("NFE_ESTORNO") != 1 && !modeloTransporte) {
            tbsTransporte->SetTabVisible(false);
            campo("PLACA_VEICULO")->EditMask = QString();
            pnVolumes->setVisible(false);
        } else {
            tbsTransporte->SetTabVisible(true);
            // The mask asks for three letters, a digit, a letter or digit, and two digits, so both
            // ABC 1234 and ABC 1D23 fit.
            campo("PLACA_VEICULO")->EditMask = QStringLiteral("LLL 0A00");
            if (c("IMPORTACAO") == 1 || NFeEstorno == 1)
                pnVolumes->setVisible(true);
        }
        // The transport panel: whole on a shown tab; a freight note without the tab keeps only
        // the freight modality.
        const bool abaTransporte = tbsTransporte->TabVisible();
        // The query has to be closed and opened, not just reloaded, because its BeforeOpen sets
        // TODAS from the company parameters, which this exit has reopened.
        auto reabreModalidades = [this] {
            Q_ModalidadeFrete->Close();
            Q_ModalidadeFrete->Open();
            cmbModalidadeFrete->reloadList();
        };
        if (abaTransporte) {
            reabreModalidades();
            for (QWidget *w : std::initializer_list<QWidget *>{pnPlaca, pnTransportadora, pnModalidadeTransporte})
                w->setVisible(true);
        } else if (frete) {
            pnTransporte->setVisible(true);
            reabreModalidades();
            for (QWidget *w : std::initializer_list<QWidget *>{pnPlaca, pnTransportadora, pnModalidadeTransporte})
                w->setVisible(false);
        }

        // The issuer and the numbering of returns.
        const bool devolucao = c("DEVOLUCAO") == 1;
        // A return is issued by a customer, any other entry by a supplier. The code of the
        // opposite side is cleared in the branches below, so that the note never keeps both.
        HabilitaFornecedorOuCliente(devolucao ? 1 : 0);
        if (devolucao) {
            campo("CODIGO_FORNECEDOR")->Clear();
            if (inserindo && c("IMPRIME_NOTA_DEVOLUCAO") == 1) {
                reabreParametros();
                // Without controlled numbering, the model supplies species and series unless the
                // note's situation is F, and a null default species clears the field. The rural
                // producer's values come second so that they prevail.
                if (parametro("CONTROLA_NUMERACAO_NOTA").toInt() != 1) {
                    if (situacao() != QLatin1String("F"))
                        padraoDoModelo(true, false);
                    if (vNFE_Produtor_Rural == 1)
                        produtorRural();
                } else {
                    // Series and species must be in the note before the number is sought, since
                    // the query below takes them as parameters.
                    campo("SERIE")->SetValue(parametro("SERIE_MATERIA_PRIMA"));
                    campo("ESPECIE")->SetValue(parametro("ESPECIE_MATERIA_PRIMA"));
                    if (campo("NOTA_ENTRADA")->IsNull()) {
                        // Issued notes and own entries (ORIGEM D) share one sequence per company,
                        // species and series. With 120 as the highest issued note and 118 as the
                        // highest own entry, the result is 121; with neither, NVL turns the null
                        // into 0 and the first number is 1. A number already present is kept.
                        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NVL(MAX(NOTA_SAIDA),0) + 1 FROM (\n"
                                                             "  SELECT MAX(S.NOTA_SAIDA) NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA S\n"
                                                             "   WHERE S.CODIGO_EMPRESA = :EMPRESA AND S.ESPECIE = :ESPECIE AND S.SERIE = :SERIE\n"
                                                             "  UNION ALL\n"
                                                             "  SELECT MAX(E.NOTA_ENTRADA) FROM NOVRA_MAT.NOTA_ENTRADA E\n"
                                                             "   WHERE E.CODIGO_EMPRESA = :EMPRESA AND E.ESPECIE = :ESPECIE AND E.SERIE = :SERIE AND ORIGEM = 'D') X"));
                        q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(campo("CODIGO_EMPRESA")->Value());
                        q->ParamByName(QStringLiteral("ESPECIE"))->SetValue(campo("ESPECIE")->Value());
                        q->ParamByName(QStringLiteral("SERIE"))->SetValue(campo("SERIE")->Value());
                        q->Open();
                        campo("NOTA_ENTRADA")->SetValue(q->Fields(0)->Value());
                    }
                }
            }
        } else {
            campo("CODIGO_CLIENTE")->Clear();
        }

        // The origin note of complements.
        const bool complemento = c("NOTA_COMPLEMENTO") == 1;
        // The list type is spelled out because a label, edits and a button have different classes
        // and no common type would be deduced. The null test is for the caption that may not have
        // been found.
        for (QWidget *w : std::initializer_list<QWidget *>{lblNFOrigem, dbNFOrigem, b_nf_origem, lblSerieOrigem, dbSerieOrigem})
            if (w)
                w->setVisible(complemento);
        // A reference to an origin note makes no sense outside a complement, and its edits are now
        // hidden, so it is cleared rather than saved unseen.
        if (!complemento) {
            campo("NOTA_COMPLEMENTO")->Clear();
            campo("SERIE_COMPLEMENTO")->Clear();
        }

        // Own numbering of a company issuing NF-e, or typed numbering.
        QWidget *numeracao[] = {DBEdit2, DBEdit3, DBEdit4, DBEdit25, DBEdit30};
        // Own numbering needs both a company that uses NF-e and a category that prints its note.
        // Without the main window the typed branch applies. Existing notes keep their number and
        // series here, but their numbering fields are locked all the same.
        if (ws && ws->utiliza_nfe == 1 && c("IMPRIME_NOTA_DEVOLUCAO") == 1) {
            reabreParametros();
            if (inserindo) {
                QString tipo = devolucao ? QStringLiteral("DS") : QStringLiteral("NE");
                campo("SERIE")->SetValue(parametro(devolucao ? "SERIE_DEVOLUCAO_SAIDA" : "SERIE_MATERIA_PRIMA"));
                campo("ESPECIE")->SetValue(parametro(devolucao ? "ESPECIE_DEVOLUCAO_SAIDA" : "ESPECIE_MATERIA_PRIMA"));
                // The rural producer's type replaces both others: a return would ask for DS and
                // another entry for NE, but with this flag either one asks for NEP.
                if (vNFE_Produtor_Rural == 1)
                    tipo = QStringLiteral("NEP");
                Q_NumeroNFe->Close();
                Q_NumeroNFe->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo("CODIGO_EMPRESA")->Value());
                Q_NumeroNFe->ParamByName(QStringLiteral("TIPO_NOTA"))->SetValue(tipo);
                Q_NumeroNFe->Open();
                campo("NOTA_ENTRADA")->SetValue(Q_NumeroNFe->FieldByName(QStringLiteral("NUMERO"))->Value());
                // D marks a note numbered by the company itself, the same mark that the sequence
                // query for returns counts. Notes with typed numbering get M below.
                campo("ORIGEM")->SetValue(QStringLiteral("D"));
            }
            for (QWidget *w : numeracao)
                habilita(w, false);
        } else {
            if (inserindo)
                campo("ORIGEM")->SetValue(QStringLiteral("M"));
            for (QWidget *w : numeracao)
                habilita(w, true);
            // A new note takes the model's species and series; an existing note with a changed
            // category takes the series only. A model without a default species leaves the present
            // one. The rural producer's values are written last so that they win.
            if (situacao() != QLatin1String("F") && trocou) {
                padraoDoModelo(inserindo, true);
                if (vNFE_Produtor_Rural == 1) {
                    reabreParametros();
                    produtorRural();
                }
            }
        }
        tsDocumentosRelacionados->SetTabVisible(c("RELACIONAR_DOCUMENTOS") == 1);

        // The physical reception of the conference: a reception of materials counts in the
        // weight columns, captioned as quantities.
        const bool recepcao = c("POSSUI_RECEPCAO_FISICA") == 1 || c("SOLICITAR_BOLETIM_OCORRENCIA") == 1 || c("POSSUI_RECEPCAO_MATERIAL") == 1;
        GrRecepcaoFisica->setVisible(recepcao);
        if (recepcao) {
            const bool material = c("POSSUI_RECEPCAO_MATERIAL") == 1;
            const std::pair<const char *, const char *> colunas[] = {{"QTDE_NOTA", "PESO_NOTA"},
                                                                     {"QTDE_RECEPCAO", "PESO_RECEPCAO"},
                                                                     {"QTDE_NF_COMPLEMENTO", "PESO_NF_COMPLEMENTO"},
                                                                     {"QTDE_NF_DEVOLUCAO", "PESO_NF_DEVOLUCAO"},
                                                                     {"DIFERENCA_QTDE", "DIFERENCA_PESO"}};
            // For materials the pieces column of each listed band disappears and its kilos column
            // is captioned "Quantidade"; for other categories both settings are restored, so
            // switching back and forth works. The names must exist in the view built by
            // montaCategoria, because the index found is used directly.
            for (const auto &col : colunas) {
                view_RecepcaoFisica->Columns[size_t(view_RecepcaoFisica->ColumnIndex(QString::fromLatin1(col.first)))].Visible = !material;
                view_RecepcaoFisica->Columns[size_t(view_RecepcaoFisica->ColumnIndex(QString::fromLatin1(col.second)))].Caption =
                    material ? QStringLiteral("Quantidade") : QStringLiteral("Kg");
            }
            view_RecepcaoFisica->BandsChanged();
        }
        v_nf_importacao_cat108 = c("IMPORTACAO") == 1 && c("PORTARIA_CAT108_2013") == 1;
    }

    // Tested through cv because c would turn a null into 0. A category that says nothing, or one
    // that was not found, leaves obriga_ordem_compra as it was.
    if (!cv("OBRIGATORIO_ORDEM_COMPRA").isNull())
        obriga_ordem_compra = c("OBRIGATORIO_ORDEM_COMPRA");
    // An aggregate without GROUP BY returns one row even for an empty table, so the first field
    // can be read without testing for an empty result.
    auto workflow = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ MAX(NVL(ATIVO,0)) FROM NOVRA_GER.GRUPO_WORKFLOW WHERE ID_TABELA_BASE = 1"));
    workflow->Open();
    utiliza_workflow = workflow->Fields(0)->AsInteger();
    // The requester is asked for only when a workflow is active and neither a mandatory purchase
    // order nor an expense contract applies, so it must come after those members are settled.
    pnSolicitante->setVisible(utiliza_workflow == 1 && obriga_ordem_compra == 0 && contrato_despesa == 0);
    // isVisibleTo tells whether the group would show once the window is open. isVisible would be
    // false while the form is still hidden and give the lower height by mistake.
    Panel1->setMinimumHeight(GrContrato->isVisibleTo(this) ? 320 : 220);
    ExibePaineisComissao();
    for (TSpeedButton *b : {SpeedButton8, SpeedButton9})
        b->setEnabled(solicita_boletim_ocorrencia == 1);
    // Placed after the numbering steps on purpose: a new note of model 55 ends up with species NFe
    // whatever the company, model or rural producer defaults wrote before.
    if (inserindo && campo("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed() == QLatin1String("55"))
        campo("ESPECIE")->SetAsString(QStringLiteral("NFe"));
    // Focus goes to the first field of the list that is visible and enabled. With own numbering
    // DBEdit4, DBEdit25 and DBEdit30 are locked, so they are passed over. A hidden form and the
    // search button skip this step.
    if (sender == DBEdit28 && isVisible())
        for (QWidget *w : std::initializer_list<QWidget *>{DBEdtCNPJPessoa, DBEdit4, DBEdit25, DBEdit30, dbNFOrigem, dbSerieOrigem})
            if (w->isVisible() && w->isEnabled()) {
                w->setFocus();
                break;
            }
    // These helpers run at the end because the note's fields and the members they may depend on
    // have their final values only now.
    ConfiguraNotaEnergia();
    exibePageControlInferior();
    ConfiguraTransporte();
    // Remembers the category just applied; a null category is kept as 0.
    v_sequencial_categoria_entrada_old = codigo.toDouble();
    ExibePainelChaveAcesso();
}
