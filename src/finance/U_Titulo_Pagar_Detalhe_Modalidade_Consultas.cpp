// The bank lookups of the modality form: the paying bank and what choosing it proposes, the
// favoured's bank of every sheet with its name, the barcode type of the slip sheets proposed
// from and checked against the slip's bank, their searches, and the bank registry.
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade_Consultas.h"

#include "finance/U_Banco.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>

using namespace modalidade;

namespace modalidade {

namespace {
QString S(const char *t) { return QString::fromLatin1(t); }
}  // namespace

// A row names the bank tab, the sheet on it, the bank edit, its search button and the rule that
// runs on leaving the edit. The edit name is the key the handlers use to find their row, so it
// must stay unique in the table.
const QList<TBancoCredito> &BancosCredito()
{
    using V = SaidaCredito;
    // The list is built on the first call and never altered, so the row pointers handed out by the
    // two lookups below stay valid until the program ends.
    static const QList<TBancoCredito> b = {
        {S("TabBradesco"), S("TabSheet_cc"), S("DBEdit19"), S("SpeedButton2"), V::Nome},
        {S("TabBradesco"), S("TabSheet_doc"), S("DBEdit26"), S("SpeedButton3"), V::Nenhuma},
        {S("TabBradesco"), S("TabDDA"), S("DBEdit115"), S("SpeedButton4"), V::NomeDDA},
        {S("TabHSBC"), S("TabSheet1"), S("DBEdit6"), S("SpeedButton8"), V::NomeNaoZero},
        {S("TabBrasil"), S("TabCreditoCCBB"), S("dbeCodBancoForn"), S("psqBancoBB1"), V::NomeBB},
        {S("TabReal"), S("TabCreditoCCReal"), S("dbeCodBancoFornReal"), S("psqBancoReal1"), V::NomeOuVazio},
        {S("TabUnibanco"), S("TabCreditoCCUnb"), S("dbeCodBancoFornUnb"), S("psqBancoUnb1"), V::NomeOuVazio},
        {S("TabCitibank"), S("TabCreditoCCCtb"), S("dbeCodBancoFornCtb"), S("psqBancoCtb1"), V::NomeOuVazio},
        {S("TabItau"), S("TabCreditoCCItau"), S("dbeCodBancoFornItau"), S("psqBancoItau1"), V::NomeOuVazio},
        {S("TabSantander"), S("TabCreditoCCSantander"), S("dbeCodBancoFornSantander"), S("psqBancoSantander1"), V::NomeOuVazio},
        {S("TabBradescoCNAB240"), S("TabCreditoCCBradesco"), S("dbeCodBancoFornBradesco"), S("psqBancoBradesco"), V::NomeBradesco},
        {S("TbSSicoob"), S("TbSCreditoCCSicoob"), S("DBEdit156"), S("SpeedButton29"), V::Localizado},
        {S("tabBanrisul"), S("tabBanrisulContaCorrente"), S("edtBanrisulBancoFornecedor"), S("btnBanrisulBancoFornecedor"), V::Localizado},
        {S("tabSafra"), S("tabSafraContaCorrente"), S("edtSafraBancoFornecedor"), S("btnSafraBancoFornecedor"), V::Localizado},
        {S("tabSofisa"), S("tabSofisaContaCorrente"), S("edtSofisaBancoFornecedor"), S("btnSofisaBancoFornecedor"), V::Localizado},
    };
    return b;
}

const TBancoCredito *BancoCreditoDoEdit(const QString &edit)
{
    for (const TBancoCredito &b : BancosCredito())
        if (b.edit == edit)
            return &b;
    return nullptr;
}

// The first row of a tab wins, so row order matters where a tab has several sheets: for
// TabBradesco the result is the DBEdit19 row, not those of DBEdit26 or DBEdit115.
const TBancoCredito *BancoCreditoDaAba(const QString &aba)
{
    for (const TBancoCredito &b : BancosCredito())
        if (b.aba == aba)
            return &b;
    return nullptr;
}

// A row joins two edits of one slip sheet, the bank and the barcode type, each with its label,
// search button and F3 rule, plus the button that opens the bank registry. The tab name is the key
// here, so a tab may have one row at most.
const QList<TBancoLiquidacao> &BancosLiquidacao()
{
    using F = TeclaF3;
    static const QList<TBancoLiquidacao> b = {
        {S("TabBradesco"), S("edBanco"), S("lbbanco"), S("B_Banco_Pagfor"), F::Nunca, S("dbtTipoCodBar"), S("lblTipoCodBar"), S("psqTipoCodBar"),
         F::BotaoHabilitado, S("SpeedButton5"), false, false},
        {S("TabHSBC"), S("DBEdit13"), S("Label21"), S("SpeedButton10"), F::Nunca, S("dbtTipoCodBarHSBC"), S("lblTipoCodBarHSBC"),
         S("psqTipoCodBarHSBC"), F::BotaoHabilitado, S("SpeedButton11"), false, false},
        {S("TabBrasil"), S("dbtCodBancoFornBB"), S("lblBancoForn"), S("psqBancoBB"), F::EditHabilitado, S("dbtTipoCodBarBB"), S("lblTipoCodBarBB"),
         S("psqTipoCodBarBB"), F::EditHabilitado, S("cadBanco"), false, false},
        {S("TabReal"), S("dbtCodBancoFornReal"), S("lblBancoFornReal"), S("psqBancoReal"), F::EditHabilitado, S("dbtTipoCodBarReal"),
         S("lblTipoCodBarReal"), S("psqTipoCodBarReal"), F::BotaoHabilitado, S("SpeedButton15"), false, false},
        {S("TabUnibanco"), S("dbtCodBancoFornUnb"), S("lblBancoFornUnb"), S("psqBancoUnb"), F::EditHabilitado, S("dbtTipoCodBarUnb"),
         S("lblTipoCodBarUnb"), S("psqTipoCodBarUnb"), F::BotaoHabilitado, S("SpeedButton17"), false, false},
        {S("TabCitibank"), S("dbtCodBancoFornCtb"), S("lblBancoFornCtb"), S("psqBancoCtb"), F::EditHabilitado, S("dbtTipoCodBarCtb"),
         S("lblTipoCodBarCtb"), S("psqTipoCodBarCtb"), F::BotaoHabilitado, S("SpeedButton19"), false, false},
        {S("TabItau"), S("dbtCodBancoFornItau"), S("lblBancoFornItau"), S("psqBancoItau"), F::EditHabilitado, S("dbtTipoCodBarItau"),
         S("lblTipoCodBarItau"), S("psqTipoCodBarItau"), F::BotaoHabilitado, S("SpeedButton21"), false, false},
        {S("TabSantander"), S("dbtCodBancoFornSantander"), S("lblBancoFornSantander"), S("psqBancoSantander"), F::EditHabilitado,
         S("dbtTipoCodBarSantander"), S("lblTipoCodBarSantander"), S("psqTipoCodBarSantander"), F::BotaoHabilitado, S("SpeedButton14"), false, false},
        {S("TabBradescoCNAB240"), S("dbtCodBancoFornBradesco"), S("lblBancoFornBradesco"), S("psqBancoBradesco1"), F::EditHabilitado,
         S("dbtTipoCodBarBradesco"), S("lblTipoCodBarBradesco"), S("psqTipoCodBarbradesco"), F::BotaoHabilitado, S("SpeedButton25"), false, true},
        {S("TbSSicoob"), S("DBEdtCodBancoFornSicoob"), S("LblBancoFornSicoob"), S("SpBBancoFornSicoob"), F::Nunca, S("DBEdTipoCodBarSicoob"),
         S("LblTipoCodigoBarraSicoob"), S("SpBTipoCodigoBarraSicoob"), F::Nunca, S("SpeedButton31"), true, false},
        {S("tabBanrisul"), S("edtBanrisulBancoFornecedorTT"), S("LblBancoFornBanrisul"), S("btnBanrisulBancoTT"), F::Nunca,
         S("edtBanrisulTipoCodBarraTT"), S("LblTipoCodigoBarraBanrisul"), S("btnBanrisulTipoCodigoBarra"), F::BotaoVisivel, S("SpeedButton35"), true, false},
        {S("tabSafra"), S("edtSafraBancoFornecedorTT"), S("LblBancoFornSafra"), S("btnSafraBancoTT"), F::Nunca, S("edtSafraTipoCodBarraTT"),
         S("LblTipoCodigoBarraSafra"), S("btnSafraTipoCodigoBarra"), F::BotaoVisivel, S("btnCadastraBancoSafra"), true, false},
        {S("tabSofisa"), S("edtSofisaBancoFornecedorTT"), S("LblBancoFornSofisa"), S("btnSofisaBancoTT"), F::Nunca, S("edtSofisaTipoCodBarraTT"),
         S("LblTipoCodigoBarraSofisa"), S("btnSofisaTipoCodigoBarra"), F::BotaoVisivel, S("SpeedButton36"), true, false},
    };
    return b;
}

const TBancoLiquidacao *BancoLiquidacaoDaAba(const QString &aba)
{
    for (const TBancoLiquidacao &b : BancosLiquidacao())
        if (b.aba == aba)
            return &b;
    return nullptr;
}

}  // namespace modalidade

namespace {

// A null dataset counts as not being edited. The handlers ask this before they write fields,
// because they can also run while the record is merely being browsed.
bool editando(TDataSet *ds) { return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert); }
TField *campo(TDataSet *ds, const char *c) { return ds->FieldByName(QString::fromLatin1(c)); }

// The code has to stay the second column: pesquisa asks for result field 2, and the callers store
// that value as the bank code.
const QString kPesquisaBanco = QStringLiteral(
    "SELECT /*PRG #6018 */ B.NOME \"Nome\", B.CODIGO_BANCO \"Código\" FROM NOVRA_FIN.BANCO B\n"
    " WHERE UPPER(B.NOME) LIKE :WordSearch");

// Runs a search in the shared global search form and returns the chosen row's code. A null result
// means nothing was chosen, and the callers then leave the record untouched. The form's query is
// reused by each search, so SQL, result field and word search are set anew on every call.
QVariant pesquisa(const QString &sql, const QVariantMap &binds = {})
{
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(sql);
    // Binds go in after the SQL text, as the parameters belong to that text. WordSearch is not
    // among those passed by the callers here; it is left to the search form.
    for (auto it = binds.begin(); it != binds.end(); ++it)
        F_PesquisaGlobal->Query->ParamByName(it.key())->SetValue(it.value());
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

// A lookup whose failure leaves the shown text as it was.
template <class F>
void tolerante(bool estrito, F &&f)
{
    // In strict mode an exception travels on to the caller and ends its remaining steps. Otherwise
    // the caller carries on after the failed lookup.
    if (estrito) {
        f();
        return;
    }
    // The EAbort handler has to stay ahead of the general one, so that a deliberate abort still
    // stops the caller instead of being swallowed like a failed query.
    try {
        f();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
    }
}

// Makes F3 in an edit press its search button. With Nunca the edit's key handler is not touched at
// all.
void f3(QWidget *edit, QWidget *botao, TeclaF3 regra)
{
    if (regra == TeclaF3::Nunca)
        return;
    auto *b = qobject_cast<TSpeedButton *>(botao);
    controlEvents(edit)->OnKeyDown = [edit, b, regra](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key != VK_F3 || !b)
            return;
        // The rule is judged at each key press, not when the handler is attached, so later changes
        // to the enabled or visible state count. A rule other than the two enabled ones falls
        // through to the button's visibility.
        const bool pode = regra == TeclaF3::EditHabilitado ? edit->isEnabled()
                          : regra == TeclaF3::BotaoHabilitado ? b->isEnabled()
                                                               : b->isVisible();
        if (pode) {
            // The key is zeroed before the click to mark it as handled, since the click may open a
            // modal search and return much later.
            key = 0;
            b->Click();
        }
    };
}

}  // namespace

// Completes the sheets with the bank controls they lack and attaches the handlers. Controls are
// reused when Controle finds them by name, but the slip rows and their captions are added without
// such a test, so this should run once per form. Pages need a layout beforehand, because the rows
// are added to it.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaConsultasBanco()
{
    auto botao = [this](QWidget *pai, const QString &nome, const QString &legenda, const QString &dica) {
        auto *b = Controle<TSpeedButton>(nome);
        if (!b) {
            b = new TSpeedButton(pai, legenda);
            b->setObjectName(nome);
            b->setToolTip(dica);
            pai->layout()->addWidget(b);
        }
        return b;
    };
    // The horizontal layout installs itself on the new widget, which is why the code below can
    // call layout() on the returned row without a test.
    auto linha = [](QWidget *pagina) {
        auto *w = new QWidget(pagina);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        pagina->layout()->addWidget(w);
        return w;
    };
    // An edit that already exists is returned as it is, with its own data field and place; the
    // field name given here applies to a newly made one.
    auto edit = [this](QWidget *pai, const QString &nome, const QString &campo) {
        auto *e = Controle<TDBEdit>(nome);
        if (!e) {
            e = new TDBEdit(pai);
            e->setObjectName(nome);
            e->SetDataField(campo);
            pai->layout()->addWidget(e);
        }
        return e;
    };
    const QString pesquisaBanco = QStringLiteral("Pesquisa Banco");

    for (const TBancoCredito &c : BancosCredito()) {
        QWidget *pagina = Controle(c.pagina);
        if (!pagina)
            continue;
        TDBEdit *e = Controle<TDBEdit>(c.edit);
        // The whole row, including the text that shows BANCO_CREDITO, is built when the edit is
        // missing. A sheet that already has its edit gets no second caption or name text.
        if (!e) {
            QWidget *l = linha(pagina);
            l->layout()->addWidget(new TLabel(l, QStringLiteral("Banco do Fornecedor")));
            e = edit(l, c.edit, QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
            botao(l, c.botao, QStringLiteral("..."), pesquisaBanco);
            auto *nome = new TDBText(l);
            // The edit's name is appended to keep object names distinct, for example
            // txtBancoCreditoDBEdit6 for the edit DBEdit6.
            nome->setObjectName(QStringLiteral("txtBancoCredito") + c.edit);
            nome->SetDataField(QStringLiteral("BANCO_CREDITO"));
            l->layout()->addWidget(nome);
        }
        // For a row built just above, this finds the button made there. It creates one directly on
        // the page when the edit existed without its button.
        TSpeedButton *b = botao(pagina, c.botao, QStringLiteral("..."), pesquisaBanco);
        // The handlers capture the name by value and look the row up again when they fire, so they
        // hold no reference to the loop variable.
        const QString nomeEdit = c.edit;
        if (c.saida != SaidaCredito::Nenhuma)
            e->OnExit = [this, nomeEdit](QObject *) { BancoCreditoExit(nomeEdit); };
        f3(e, b, TeclaF3::BotaoHabilitado);
        b->OnClick = [this, nomeEdit](QObject *) { PesquisaBancoCredito(nomeEdit); };
    }

    for (const TBancoLiquidacao &c : BancosLiquidacao()) {
        const TAbaBanco *aba = nullptr;
        for (const TAbaBanco &a : AbasBanco())
            if (a.aba == c.aba)
                aba = &a;
        // The slip page's name is derived from the tab's entry in AbasBanco. A tab without an
        // entry, or whose page does not exist, is skipped and gets no handlers.
        QWidget *pagina = aba ? Controle(NomePagina(*aba, Pagina::Boleto)) : nullptr;
        if (!pagina)
            continue;
        QWidget *l = linha(pagina);
        l->layout()->addWidget(new TLabel(l, QStringLiteral("Banco")));
        TDBEdit *banco = edit(l, c.banco, QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
        TSpeedButton *pb = botao(l, c.pesquisaBanco, QStringLiteral("..."), pesquisaBanco);
        auto *rotulo = new TLabel(l);
        rotulo->setObjectName(c.rotuloBanco);
        l->layout()->addWidget(rotulo);
        TSpeedButton *cad = botao(l, c.cadastro, QStringLiteral("+"), QStringLiteral("Cadastrar Bancos"));
        QWidget *t = linha(pagina);
        t->layout()->addWidget(new TLabel(t, QStringLiteral("Tipo Cód. Barra")));
        TDBEdit *tipo = edit(t, c.tipo, QStringLiteral("ID_TIPO_CODBAR"));
        TSpeedButton *pt = botao(t, c.pesquisaTipo, QStringLiteral("..."), QStringLiteral("Pesquisa Tipo Código de Barras"));
        auto *rotuloTipo = new TLabel(t);
        rotuloTipo->setObjectName(c.rotuloTipo);
        t->layout()->addWidget(rotuloTipo);
        const QString nomeAba = c.aba;
        banco->OnExit = [this, nomeAba](QObject *) { BancoLiquidacaoExit(nomeAba); };
        tipo->OnExit = [this, nomeAba](QObject *) { TipoCodBarExit(nomeAba); };
        pb->OnClick = [this, nomeAba](QObject *) { PesquisaBancoLiquidacao(nomeAba); };
        pt->OnClick = [this, nomeAba](QObject *) { PesquisaTipoCodBar(nomeAba); };
        cad->OnClick = [this](QObject *) { CadastraBancos(); };
        // The two edits of a sheet can differ: on TabBradesco F3 does nothing in the bank edit but
        // searches in the type edit while its button is enabled, and on TbSSicoob it does nothing
        // in either.
        f3(banco, pb, c.f3Banco);
        f3(tipo, pt, c.f3Tipo);
    }

    dbeCodBancoModalidade->OnExit = [this](QObject *) { BancoModalidadeExit(); };
    controlEvents(dbeCodBancoModalidade)->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3) {
            key = 0;
            psqBancoModalidade->Click();
        }
    };
    psqBancoModalidade->OnClick = [this](QObject *) { PesquisaBancoModalidade(); };
    btnCadastrarBancos->OnClick = [this](QObject *) { CadastraBancos(); };
}

// Settles everything that depends on the paying bank: the proposed bank of the favoured, both bank
// names, the layout and the visible tabs. An empty or zero bank goes straight to MostraTabBanco
// without a lookup or a message.
void TF_Titulo_Pagar_Detalhe_Modalidade::BancoModalidadeExit()
{
    TDataSet *ds = MainTable;
    TField *pagador = campo(ds, "CODIGO_BANCO_MODALIDADE");
    if (pagador->IsNull() || pagador->AsFloat() == 0) {
        MostraTabBanco();
        return;
    }
    if (editando(ds)) {
        // The paying-bank exit stores 0 for a bank none of the sources gives.
        if (QVariant proposto; BancoPropostoDoFornecedor(ds, proposto)) {
            if (proposto.isNull())
                proposto = 0.0;
            TField *favorecido = campo(ds, "CODIGO_BANCO_FORNECEDOR");
            // While inserting, a proposal only fills an empty field; while editing, it replaces
            // the present bank. With 341 in the field and 237 proposed, an insert keeps 341 and an
            // edit stores 237. A read-only field is left alone in both cases.
            const bool troca = ds->State() == TDataSetState::dsInsert ? favorecido->IsNull() && !favorecido->ReadOnly : !favorecido->ReadOnly;
            if (troca)
                favorecido->SetValue(proposto);
            // The name is looked up from the field after that decision, not from the proposal, so
            // it matches the bank that was really kept.
            campo(ds, "BANCO_CREDITO")->SetAsString(NomeBanco(favorecido->Value()));
        }
    }
    // Name and layout are both read under this condition. A registered bank that does not meet it
    // therefore gives an empty layout and is refused below like an unknown code.
    const QString remessa = QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL");
    const QString nome = NomeBanco(pagador->Value(), remessa);
    if (editando(ds))
        campo(ds, "BANCO_MODALIDADE")->SetAsString(nome);
    leiaute_pagfor = BuscaValor(QStringLiteral("NOVRA_FIN.BANCO"), QStringLiteral("LEIAUTE_PAGFOR"), QStringLiteral("CODIGO_BANCO"), remessa,
                                pagador->Value()).toString();
    if (leiaute_pagfor.trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Banco não Localizado! Por favor, verifique!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        // The tabs are hidden so that none belonging to a formerly chosen bank stays usable. Abort
        // then raises an exception, so the final MostraTabBanco is not reached.
        for (const TAbaBanco &a : AbasBanco())
            if (auto *t = Controle<TTabSheet>(a.aba))
                t->SetTabVisible(false);
        dbeCodBancoModalidade->setFocus();
        Abort();
    }
    MostraTabBanco();
}

// Offers banks under the same remittance condition that the exit applies. The exit is called
// explicitly after the field is written, so that names, layout and tabs follow the choice at once.
void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoModalidade()
{
    dbeCodBancoModalidade->setFocus();
    const QVariant v = pesquisa(QStringLiteral("SELECT /*PRG #6018 */ B.NOME \"Nome\", B.CODIGO_BANCO \"Código\" FROM NOVRA_FIN.BANCO B\n"
                                               " WHERE UPPER(B.NOME) LIKE :WordSearch AND B.REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL"));
    if (v.isNull() || !editando(MainTable))
        return;
    campo(MainTable, "CODIGO_BANCO_MODALIDADE")->SetAsFloat(v.toDouble());
    BancoModalidadeExit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CadastraBancos()
{
    // Nothing is read back: a bank added there is found by the next search or exit.
    F_Banco = CreateForm<TF_Banco>(this);
    // Both ways out delete the form and reset the global pointer, so F_Banco never keeps pointing
    // at a destroyed form, even when ShowModal throws.
    try {
        F_Banco->ShowModal();
    } catch (...) {
        delete F_Banco;
        F_Banco = nullptr;
        throw;
    }
    delete F_Banco;
    F_Banco = nullptr;
}

// Brings BANCO_CREDITO into line with the bank just left, following the rule in the sheet's row.
// It writes to the record, so it does nothing unless the record is being inserted or edited.
void TF_Titulo_Pagar_Detalhe_Modalidade::BancoCreditoExit(const QString &nomeEdit)
{
    const TBancoCredito *c = BancoCreditoDoEdit(nomeEdit);
    TDataSet *ds = MainTable;
    if (!c || !editando(ds))
        return;
    TField *banco = campo(ds, "CODIGO_BANCO_FORNECEDOR");
    TField *nome = campo(ds, "BANCO_CREDITO");
    auto *edit = Controle<TDBEdit>(nomeEdit);
    switch (c->saida) {
    case SaidaCredito::Nome:
    case SaidaCredito::NomeDDA:
        tolerante(false, [&] { nome->SetAsString(NomeBanco(banco->Value())); });
        // The panel depends on the bank alone and is updated even if the name lookup failed: 341
        // shows it, while 237 or an empty bank hides it.
        if (c->saida == SaidaCredito::NomeDDA)
            if (auto *p = Controle(QStringLiteral("Panel14")))
                p->setVisible(!banco->IsNull() && banco->AsInteger() != 237);
        break;
    case SaidaCredito::NomeNaoZero:
        // An empty or zero bank leaves the earlier name standing; the rules below treat an empty
        // bank differently.
        if (!banco->IsNull() && banco->AsFloat() != 0)
            tolerante(false, [&] { nome->SetAsString(NomeBanco(banco->Value())); });
        break;
    case SaidaCredito::NomeOuVazio:
    case SaidaCredito::NomeBB:
    case SaidaCredito::NomeBradesco:
        // Lookups of this group are not wrapped in tolerante, so a database error reaches the
        // user. An empty bank clears the name, except under NomeBB, which keeps it.
        if (!banco->AsString().isEmpty()) {
            nome->SetAsString(NomeBanco(banco->Value()));
            if (c->saida == SaidaCredito::NomeBB && banco->AsInteger() == 1)
                campo(ds, "CODIGO_COMPENSACAO")->Clear();
            // The unknown bank is reported and the focus returns to the edit, but there is no
            // Abort: the empty name is already stored and the caller continues.
            if (c->saida == SaidaCredito::NomeBradesco && nome->AsString().isEmpty()) {
                MessageBox(QStringLiteral("Banco não encontrado. Verifique!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
                if (edit)
                    edit->setFocus();
            }
        } else if (c->saida != SaidaCredito::NomeBB) {
            nome->SetAsString(QString());
        }
        break;
    case SaidaCredito::Localizado: {
        // The test looks at the text on screen, not at the field. A blank edit is accepted
        // silently and the stored name stays.
        if (!edit || edit->text().trimmed().isEmpty())
            return;
        const QString achado = NomeBanco(banco->Value());
        if (achado.isEmpty()) {
            MessageBox(QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
            // The name has to be cleared before Abort, which leaves the method by exception and
            // stops whatever called it.
            nome->SetAsString(QString());
            edit->setFocus();
            Abort();
        }
        nome->SetAsString(achado);
        break;
    }
    case SaidaCredito::Nenhuma:
        break;
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoCredito(const QString &nomeEdit)
{
    const TBancoCredito *c = BancoCreditoDoEdit(nomeEdit);
    auto *edit = Controle<TDBEdit>(nomeEdit);
    if (!c || !edit)
        return;
    edit->setFocus();
    const QVariant v = pesquisa(kPesquisaBanco);
    if (v.isNull() || !editando(MainTable))
        return;
    campo(MainTable, "CODIGO_BANCO_FORNECEDOR")->SetAsFloat(v.toDouble());
    // DBEdit19's handler reads CODIGO_BANCO_FORNECEDOR, which was just written, so it names the
    // bank chosen here. If that edit is missing or blank, the name remains unchanged.
    if (c->saida == SaidaCredito::Nenhuma) {
        // The DOC sheet's edit has no exit: the credit sheet's names the bank.
        if (auto *credito = Controle<TDBEdit>(QStringLiteral("DBEdit19")); credito && !credito->text().isEmpty())
            BancoCreditoExit(QStringLiteral("DBEdit19"));
        return;
    }
    BancoCreditoExit(nomeEdit);
}

// Returns the type marked as default for a bank. Zero stands for none, whether the bank is blank
// or has no default, and the caller proposes only values above zero. Should several rows be
// marked, the first one returned is used.
double TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarPadrao(const QVariant &banco)
{
    if (banco.isNull() || banco.toString().isEmpty())
        return 0;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #6018 */ ID_TIPO_CODBAR FROM NOVRA_FIN.TIPO_CODBAR\n"
                                         " WHERE CODIGO_BANCO = :CODIGO_BANCO AND CODIGO_BARRA_PADRAO = 1"));
    q->ParamByName(QStringLiteral("CODIGO_BANCO"))->SetValue(banco);
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

// Names the slip's bank, proposes its default barcode type and passes on to TipoCodBarExit, which
// checks the pair. An empty bank therefore ends in that method's warning and Abort.
void TF_Titulo_Pagar_Detalhe_Modalidade::BancoLiquidacaoExit(const QString &nomeAba)
{
    const TBancoLiquidacao *c = BancoLiquidacaoDaAba(nomeAba);
    TDataSet *ds = MainTable;
    if (!c)
        return;
    TField *banco = campo(ds, "CODIGO_BANCO_FORNECEDOR");
    auto *rotulo = Controle<TLabel>(c->rotuloBanco);
    auto *edit = Controle<TDBEdit>(c->banco);
    tolerante(c->estrito, [&] { rotulo->SetCaption(NomeBanco(banco->Value())); });
    // The test reads the label, so it also depends on the lookup above having replaced the old
    // text. The warning does not stop the method; the type is still proposed and checked.
    if (c->avisaBanco && rotulo->Caption().isEmpty() && !banco->AsString().isEmpty()) {
        MessageBox(QStringLiteral("Banco não encontrado. Verifique!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        edit->setFocus();
    }
    bool propoe = true;
    // A bank other than the one last handled gets a proposal even over an existing type. For the
    // same bank, or a blank edit, one is made only if the type is empty. After 237, entering 341
    // proposes the default of 341; leaving 341 again keeps a type picked by hand.
    if (!(edit && !edit->text().trimmed().isEmpty() && banco->AsFloat() != NovoCodBanco))
        propoe = campo(ds, "ID_TIPO_CODBAR")->AsString().isEmpty();
    if (propoe) {
        const double padrao = TipoCodBarPadrao(banco->Value());
        // The bank is remembered even when it has no default. The old type then stays in the
        // field, and TipoCodBarExit shows it without a description if it belongs to another bank.
        NovoCodBanco = banco->AsFloat();
        if (padrao > 0 && editando(ds))
            campo(ds, "ID_TIPO_CODBAR")->SetAsFloat(padrao);
    }
    TipoCodBarExit(nomeAba);
}

// Checks that a bank is present, shows the type's description and reloads the slip fields. It is
// reached from the type edit, from its search and at the end of BancoLiquidacaoExit.
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarExit(const QString &nomeAba)
{
    const TBancoLiquidacao *c = BancoLiquidacaoDaAba(nomeAba);
    TDataSet *ds = MainTable;
    if (!c)
        return;
    TField *banco = campo(ds, "CODIGO_BANCO_FORNECEDOR");
    if (banco->AsString().isEmpty()) {
        MessageBox(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"), QStringLiteral(".:: Advertência ::."),
                   MB_OK | MB_ICONWARNING);
        if (auto *e = Controle(c->banco))
            e->setFocus();
        Abort();
    }
    auto *rotulo = Controle<TLabel>(c->rotuloTipo);
    tolerante(c->estrito, [&] {
        QString descricao;
        if (!campo(ds, "ID_TIPO_CODBAR")->IsNull()) {
            // The query needs type and bank to match together, so a type registered for another
            // bank finds no row and the label becomes empty. That blank label is the sign of a
            // mismatch; no message is shown.
            auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #6018 */ DESCRICAO FROM NOVRA_FIN.TIPO_CODBAR\n"
                                                 " WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR AND CODIGO_BANCO = :CODIGO_BANCO"));
            q->ParamByName(QStringLiteral("ID_TIPO_CODBAR"))->SetValue(campo(ds, "ID_TIPO_CODBAR")->Value());
            q->ParamByName(QStringLiteral("CODIGO_BANCO"))->SetValue(banco->Value());
            q->Open();
            descricao = q->IsEmpty() ? QString() : q->Fields(0)->AsString();
        }
        rotulo->SetCaption(descricao);
    });
    // On a tolerant sheet the fields are reloaded even after a failed description query, while on
    // a strict one the exception skips this step.
    CarregaCamposBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoLiquidacao(const QString &nomeAba)
{
    const TBancoLiquidacao *c = BancoLiquidacaoDaAba(nomeAba);
    auto *edit = c ? Controle<TDBEdit>(c->banco) : nullptr;
    if (!edit)
        return;
    edit->setFocus();
    const QVariant v = pesquisa(kPesquisaBanco);
    if (v.isNull() || !editando(MainTable))
        return;
    // Setting the field is followed by the same exit as typing the code, so a searched bank also
    // gets its name, default type and slip fields.
    campo(MainTable, "CODIGO_BANCO_FORNECEDOR")->SetAsFloat(v.toDouble());
    BancoLiquidacaoExit(nomeAba);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTipoCodBar(const QString &nomeAba)
{
    const TBancoLiquidacao *c = BancoLiquidacaoDaAba(nomeAba);
    if (!c)
        return;
    TField *banco = campo(MainTable, "CODIGO_BANCO_FORNECEDOR");
    // Types are searched within one bank, so a missing bank moves the focus to its edit and aborts
    // without a message.
    if (banco->AsString().isEmpty()) {
        if (auto *e = Controle(c->banco))
            e->setFocus();
        Abort();
    }
    if (auto *e = Controle(c->tipo))
        e->setFocus();
    // The bank travels as a bind, which limits the list to its own types; the chosen type then
    // matches the bank in TipoCodBarExit. The type code is the second column, as pesquisa expects.
    const QVariant v = pesquisa(QStringLiteral("SELECT /*PRG #6018 */ T.DESCRICAO \"Descrição\", T.ID_TIPO_CODBAR \"Código\" FROM NOVRA_FIN.TIPO_CODBAR T\n"
                                               " WHERE T.CODIGO_BANCO = :CODIGO_BANCO AND UPPER(T.DESCRICAO) LIKE :WordSearch"),
                                {{QStringLiteral("CODIGO_BANCO"), banco->Value()}});
    if (v.isNull() || !editando(MainTable))
        return;
    campo(MainTable, "ID_TIPO_CODBAR")->SetAsFloat(v.toDouble());
    TipoCodBarExit(nomeAba);
}
