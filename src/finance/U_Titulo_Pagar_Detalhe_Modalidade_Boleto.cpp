// Barcodes of the modality form: the slip pages (barcode or typeable line cut into the row's
// columns by the bank's barcode configuration, and the field grid that shows and corrects them)
// and the pages of bills and tributes with a collection barcode, entered whole or as four checked
// blocks.
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "db/Field.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade_CodBar.h"

#include "db/DatabaseError.h"
#include "db/MemoryData.h"
#include "finance/U_Titulo_Pagar.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "sys/ComPort.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QRadioButton>
#include <QScopeGuard>

using namespace modalidade;

namespace modalidade {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
}  // namespace

const QList<TPaginaBoleto> &PaginasBoleto()
{
    constexpr Leiaute Q = Leiaute::Qualquer;
    static const QList<TPaginaBoleto> p = {
        {237, Leiaute::Pagfor, S("TabBradesco"), S("ed_Codigo_Barra"), S("rg_Linha_Barra"), S("lb_Linha_Barra"), S("SpeedButton1"), {S("31")}, QString(),
         QString(), false, false, S("dbeCampoBoletoBrd"), S("ComLedPagfor"), S("lblLeitorPagfor"), true},
        {399, Q, S("TabHSBC"), S("edtCodBarHSBC"), S("rgTipoLayoutHSBC"), S("Label20"), S("SpeedButton12"), {S("31")}, QString(), QString(), false, false,
         S("dbeCampoBoletoHSBC"), S("ComLedHSBC"), S("lblLeitorHSBC"), true},
        {1, Q, S("TabBrasil"), S("edtCodBarBB"), S("rgTipoLayoutBB"), S("lblCodBarBB"), S("btnApagaCodBarBB"), {S("30"), S("31")}, QString(), QString(),
         false, false, S("dbeCampoBoletoBB"), S("ComLedBB"), S("lblLeitorBB"), true},
        {356, Q, S("TabReal"), S("edtCodBarReal"), S("rgTipoLayoutReal"), S("lblCodBarReal"), S("SpeedButton16"), {S("30"), S("31")}, QString(),
         QString(), false, false, S("dbeCampoBoletoReal"), S("ComLedReal"), S("lblLeitorReal"), true},
        {409, Q, S("TabUnibanco"), S("edtCodBarUnb"), S("rgTipoLayoutUnb"), S("lblCodBarUnb"), S("SpeedButton18"), {S("30"), S("31")}, QString(),
         QString(), false, false, S("dbeCampoBoletoUnb"), S("ComLedUnb"), S("lblLeitorUnb"), true},
        {745, Q, S("TabCitibank"), S("edtCodBarCtb"), S("rgTipoLayoutCtb"), S("lblCodBarCtb"), S("SpeedButton20"), {S("081")}, QString(), QString(),
         true, false, S("dbeCampoBoletouCtb"), S("ComLedCtb"), S("lblLeitorCtb"), true},
        {341, Q, S("TabItau"), S("edtCodBarItau"), S("rgTipoLayoutItau"), S("lblCodBarItau"), S("SpeedButton22"),
         {S("13"), S("19"), S("28"), S("30"), S("31")}, QString(), QString(), false, false, S("dbeCampoBoletoItau"), S("ComLedItau"), S("lblLeitorItau"), true},
        {33, Q, S("TabSantander"), S("edtCodBarSantander"), S("rgTipoLayoutSantander"), S("lblCodBarSantander"), S("SpeedButton23"),
         {S("11"), S("30"), S("31")}, QString(), QString(), false, true, S("dbeCampoBoletoSantander"), S("ComLedSantander"), S("lblLeitorSantander"), true},
        {237, Leiaute::Cnab240, S("TabBradescoCNAB240"), S("edtCodBarBradesco"), S("rgTipoLayoutBradesco"), S("Label230"), S("SpeedButton26"),
         {S("19"), S("30"), S("31")}, QString(), QString(), false, false, S("dbeCampoBoletoBradesco"), S("ComLedBradesco"), S("lblLeitorBradesco"), true},
        {756, Q, S("TbSSicoob"), S("EdtCodBarraSicoob"), S("RdGTipoLayoutSicoob"), S("Label296"), S("SpBCodigoBarraSicoob"), {}, S("30, 31"),
         S("DBEdtCodBancoFornSicoob"), false, false, S("DBEdit184"), S("ComLedSicoob"), S("lblLeitorSicoob"), false},
        {41, Q, S("tabBanrisul"), S("edtBanrisulCodBarraTT"), S("rgpBanrisulTipoLayout"), S("lblBanrisulCodBarras"), S("btnBanrisulCodBarraLimpa"), {},
         S("30, 31"), S("edtBanrisulBancoFornecedorTT"), false, false, S("dbeCampoBoletoBanrisul"), S("ComLedBanrisul"), S("lblLeitorBanrisul"), false},
        {422, Q, S("tabSafra"), S("edtSafraCodBarraTT"), S("rgpSafraTipoLayout"), S("lblSafraCodBarras"), S("btnSafraCodBarraLimpa"), {}, S("CAB, COB"),
         S("edtSafraBancoFornecedorTT"), false, false, S("dbeCampoBoletoSafra"), S("ComLedSafra"), S("lblLeitorSafra"), false},
        {637, Q, S("tabSofisa"), S("edtSofisaCodBarraTT"), S("rgpSofisaTipoLayout"), S("lblSofisaCodBarras"), S("btnSofisaCodBarraLimpa"), {},
         S("30, 31"), S("edtSofisaBancoFornecedorTT"), false, false, S("dbeCampoBoletoSofisa"), S("ComLedSofisa"), S("lblLeitorSofisa"), false},
    };
    return p;
}

bool TPaginaBoleto::testa(const QString &codigo) const
{
    if (!contidoEm.isEmpty())
        return !codigo.isEmpty() && contidoEm.contains(codigo);
    return codigos.contains(codigo);
}

const TPaginaBoleto *PaginaBoletoDoBanco(int banco, const QString &leiaute)
{
    for (const TPaginaBoleto &p : PaginasBoleto())
        if (p.banco == banco && LeiauteConfere(p.leiaute, banco, leiaute))
            return &p;
    return nullptr;
}

const TPaginaBoleto *PaginaBoletoDoControle(const QString &nome)
{
    for (const TPaginaBoleto &p : PaginasBoleto())
        if (p.edit == nome || p.radio == nome || p.limpa == nome)
            return &p;
    return nullptr;
}

const QList<TPaginaBarras> &PaginasBarras()
{
    static const QList<TPaginaBarras> p = {
        {237, S("TabBradescoCNAB240"), S("rgTipoLayoutBradescoCtaTriComCodigoBarra"), S("edtCodBarraBradescoCtaTriComCodigoBarra"),
         {S("edtLinDig1BradescoCtaTriComCodigoBarra"), S("edtLinDig2BradescoCtaTriComCodigoBarra"), S("edtLinDig3BradescoCtaTriComCodigoBarra"),
          S("edtLinDig4BradescoCtaTriComCodigoBarra")},
         S("edtDataVencimentoCtaTriComCodigoBarra"), S("edtValorCtaTriComCodigoBarra"), S("edtDataPagamentoCtaTriComCodigoBarra"), S("SpeedButton27"),
         S("SpeedButton13"), false, false, S("ComLedBradescoCtaTri"), S("lblLeitorBradescoCtaTri")},
        {33, S("TabSantander"), S("rgTipoLayoutSantanderCtaTriComCodigoBarra"), S("edtCodBarraSantanderCtaTriComCodigoBarra"),
         {S("edtLinDig1SantanderCtaTriComCodigoBarra"), S("edtLinDig2SantanderCtaTriComCodigoBarra"), S("edtLinDig3SantanderCtaTriComCodigoBarra"),
          S("edtLinDig4SantanderCtaTriComCodigoBarra")},
         S("edtDataVencimentoSantanderCtaTriComCodigoBarra"), S("edtValorSantanderCtaTriComCodigoBarra"),
         S("edtDataPagamentoSantanderCtaTriComCodigoBarra"), S("SpeedButton24"), S("SpeedButton28"), true, false, S("ComLedSantanderCtaTri"),
         S("lblLeitorSantanderCtaTri")},
        {756, S("TbSSicoob"), S("RdGTipoLayoutTributosSicoob"), S("EdtCodBarraSicoobCtaTriComCodigoBarra"),
         {S("EdtLinDig1SicoobCtaTriComCodigoBarra"), S("EdtLinDig2SicoobCtaTriComCodigoBarra"), S("EdtLinDig3SicoobCtaTriComCodigoBarra"),
          S("EdtLinDig4SicoobCtaTriComCodigoBarra")},
         S("EdtDataVencimentoSicoobCtaTriComCodigoBarra"), S("edtValorSicoobCtaTriComCodigoBarra"), S("EdtDataPagamentoSicoobCtaTriComCodigoBarra"),
         S("SpeedButton30"), S("SpeedButton32"), false, false, S("ComLedSicoobCtaTri"), S("lblLeitorSicoobCtaTri")},
        {637, S("tabSofisa"), S("RdGTipoLayoutTributosSofisa"), S("EdtCodBarraSofisaCtaTriComCodigoBarra"),
         {S("EdtLinDig1SofisaCtaTriComCodigoBarra"), S("EdtLinDig2SofisaCtaTriComCodigoBarra"), S("EdtLinDig3SofisaCtaTriComCodigoBarra"),
          S("EdtLinDig4SofisaCtaTriComCodigoBarra")},
         S("EdtDataVencimentoSofisaCtaTriComCodigoBarra"), S("edtValorSofisaCtaTriComCodigoBarra"), S("EdtDataPagamentoSofisaCtaTriComCodigoBarra"),
         S("btnCodBarraSofisaCtaTriComCodigoBarra"), S("btnSofisaCodBrrasLimpaLinhaDigitavel"), false, true, QString(), QString()},
        {41, S("tabBanrisul"), S("RdGTipoLayoutTributosBanrisul"), S("EdtCodBarraBanrisulCtaTriComCodigoBarra"),
         {S("EdtLinDig1BanrisulCtaTriComCodigoBarra"), S("edtLinDig2BanrisulCtaTriComCodigoBarra"), S("edtLinDig3BanrisulCtaTriComCodigoBarra"),
          S("edtLinDig4BanrisulCtaTriComCodigoBarra")},
         S("edtDataVencimentoBanrisulCtaTriComCodigoBarra"), S("edtValorBanrisulCtaTriComCodigoBarra"),
         S("edtDataPagamentoBanrisulCtaTriComCodigoBarra"), S("SpeedButton39"), S("btnBanrisulCodBrrasLimpaLinhaDigitavel"), false, true, QString(),
         QString()},
    };
    return p;
}

const TPaginaBarras *PaginaBarrasDoBanco(int banco)
{
    for (const TPaginaBarras &p : PaginasBarras())
        if (p.banco == banco)
            return &p;
    return nullptr;
}

const TPaginaBarras *PaginaBarrasDaAba(const QString &aba)
{
    for (const TPaginaBarras &p : PaginasBarras())
        if (p.aba == aba)
            return &p;
    return nullptr;
}

bool SoDigitos(const QString &texto, int tamanho)
{
    if (texto.size() != tamanho)
        return false;
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QDate DataDoCampoLivre(const QString &codigo)
{
    if (codigo.size() < 44)
        return QDate();
    const int de = codigo.at(1) == QLatin1Char('6') ? 23 : 19;
    const QString t = codigo.mid(de, 8);
    if (!SoDigitos(t, 8))
        return QDate();
    return QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
}

}  // namespace modalidade

namespace {

bool editando(TDataSet *ds) { return ds && ds->Active() && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert); }
TField *campo(TDataSet *ds, const char *c) { return ds->FieldByName(QString::fromLatin1(c)); }

const QString kQtdBarra = QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
const QString kQtdLinha = QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");

void erro(const QString &texto) { MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR); }
void aviso(const QString &texto) { MessageBox(texto, QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING); }

// The emission date of the title being edited (the payables list's current title).
QDate emissaoDoTitulo()
{
    TDataSet *t = F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar : nullptr;
    if (!t || !t->Active())
        return QDate();
    TField *f = t->FieldByName(QStringLiteral("DATA_EMISSAO"));
    return f->IsNull() ? QDate() : f->AsDateTime().date();
}

// A due date that a collection barcode carries: a valid date not before the title's emission.
QDate vencimentoUtil(const QString &codigo)
{
    const QDate d = DataDoCampoLivre(codigo);
    if (!d.isValid())
        return QDate();
    const QDate emissao = emissaoDoTitulo();
    return emissao.isValid() && d < emissao ? QDate() : d;
}

QWidget *linhaDe(QWidget *pai)
{
    auto *w = new QWidget(pai);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    pai->layout()->addWidget(w);
    return w;
}

// A column of controls inside a row.
QWidget *colunaDe(QWidget *linha)
{
    auto *w = new QWidget(linha);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    linha->layout()->addWidget(w);
    return w;
}

template <class T>
T *junta(QWidget *linha, T *w, const QString &nome)
{
    w->setObjectName(nome);
    linha->layout()->addWidget(w);
    return w;
}

TRadioGroup *tipoLayout(QWidget *pai, const QString &nome)
{
    auto *r = new TRadioGroup(pai, QStringLiteral(" Tipo Lay-Out "));
    r->setObjectName(nome);
    r->SetItems({QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")});
    r->SetItemIndex(0);
    pai->layout()->addWidget(r);
    return r;
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::montaCodigoBarras()
{
    Q_Grid = new TRxMemoryData(this);
    Q_Grid->SetName(QStringLiteral("Q_Grid"));
    Q_Grid->AddField(QStringLiteral("DESCRICAO_CAMPO"), TFieldType::String, 100);
    Q_Grid->AddField(QStringLiteral("VALOR_CAMPO"), TFieldType::String, 100);
    Q_Grid->AddField(QStringLiteral("NOME_CAMPO"), TFieldType::String, 60);
    Q_Grid->SetCachedUpdates(true);
    // Rows come only from the configuration; the grid's own insert key adds none.
    Q_Grid->BeforeInsert = [this](TDataSet *) {
        if (!m_gradeOcupada)
            Abort();
    };
    Q_Grid->BeforeScroll = [this](TDataSet *) {
        if (!m_gradeOcupada)
            SetaValorCampoBoleto(false);
    };
    Q_Grid->AfterScroll = [this](TDataSet *) {
        if (!m_gradeOcupada)
            SetaValorCampoBoleto(false);
    };
    DS_Grid = new TDataSource(this);
    DS_Grid->SetDataSet(Q_Grid);

    ComPortLeitor = new TComPort(this);
    ComPortLeitor->SetName(QStringLiteral("ComPortLeitor"));
    ComPortLeitor->Port = QStringLiteral("COM2");
    ComPortLeitor->BaudRate = TBaudRate::br9600;
    ComPortLeitor->Parity = TParityBits::prNone;
    ComPortLeitor->StopBits = TStopBits::sbOneStopBit;
    ComPortLeitor->DataBits = TDataBits::dbEight;
    ComPortLeitor->FlowControl = TComFlowControl{true, false, TDTRFlowControl::dtrDisable, TRTSFlowControl::rtsHandshake, false, false};
    ComDataPacketLeitor = new TComDataPacket(this);
    ComDataPacketLeitor->SetName(QStringLiteral("ComDataPacketLeitor"));
    ComDataPacketLeitor->SetComPort(ComPortLeitor);
    ComDataPacketLeitor->StopString = QStringLiteral("\r\n");
    ComDataPacketLeitor->OnPacket = [this](QObject *, const QString &p) { DispatchEvent([this, p] { ComDataPacketLeitorPacket(p); }); };

    auto lampada = [this](QWidget *pai, const QString &nome, const QString &rotulo, const QString &legenda) {
        QWidget *l = linhaDe(pai);
        auto *led = junta(l, new TComLed(l), nome);
        led->SetComPort(ComPortLeitor);
        auto *r = junta(l, new TLabel(l, legenda), rotulo);
        static_cast<QHBoxLayout *>(l->layout())->addStretch();
        led->OnChange = [led, r](QObject *) {
            r->SetCaption(led->Lit() ? QStringLiteral("Leitor CodBar ativado") : QStringLiteral("Leitor CodBar desativado"));
        };
    };

    for (const TPaginaBoleto &p : PaginasBoleto()) {
        const TAbaBanco *aba = AbaDoBanco(p.banco, p.leiaute == Leiaute::Cnab240 ? QStringLiteral("CNAB 240") : QString());
        QWidget *pagina = aba ? Controle(NomePagina(*aba, Pagina::Boleto)) : nullptr;
        if (!pagina)
            continue;
        // Compact: the layout choice beside the code, the grid beside its value edit.
        QWidget *topo = linhaDe(pagina);
        TRadioGroup *radio = tipoLayout(topo, p.radio);
        QWidget *coluna = colunaDe(topo);
        auto *rotulo = new TLabel(coluna, QStringLiteral("Código de Barra"));
        rotulo->setObjectName(p.rotulo);
        coluna->layout()->addWidget(rotulo);
        QWidget *l = linhaDe(coluna);
        auto *edit = junta(l, new TEdit(l), p.edit);
        edit->setMaxLength(47);
        auto *limpa = junta(l, new TSpeedButton(l, QStringLiteral("X")), p.limpa);
        limpa->setToolTip(QStringLiteral("Limpar"));
        lampada(coluna, p.led, p.rotuloLed, p.banco == 237 && p.leiaute == Leiaute::Pagfor ? QStringLiteral("Leitor CodBar desativado")
                                                                                              : QStringLiteral("Leitor CodBar"));
        QWidget *v = linhaDe(pagina);
        auto *grade = junta(v, new TDBGrid(v), QStringLiteral("grdCampoBoleto") + aba->sufixo);
        grade->AddColumn(QStringLiteral("DESCRICAO_CAMPO"), QStringLiteral("Campo"), 160);
        grade->AddColumn(QStringLiteral("VALOR_CAMPO"), QStringLiteral("Valor"), 160);
        grade->SetReadOnly(true);
        grade->SetDataSource(DS_Grid);
        grade->setMinimumHeight(60);
        grade->setMaximumHeight(120);
        QWidget *campoValor = colunaDe(v);
        auto *vv = static_cast<QVBoxLayout *>(campoValor->layout());
        // The current grid row's caption over its value.
        auto *legenda = new TDBText(campoValor);
        legenda->setObjectName(QStringLiteral("txtCampoBoleto") + aba->sufixo);
        legenda->SetDataField(QStringLiteral("DESCRICAO_CAMPO"));
        legenda->SetDataSource(DS_Grid);
        vv->addWidget(legenda);
        auto *valor = new TDBEdit(campoValor);
        valor->setObjectName(p.valor);
        valor->SetDataField(QStringLiteral("VALOR_CAMPO"));
        valor->SetDataSource(DS_Grid);
        vv->addWidget(valor);
        vv->addStretch();

        const QString nome = p.edit;
        edit->OnExit = [this, nome](QObject *) { CodBarBoletoExit(nome); };
        edit->OnKeyDown = [this, nome](QObject *, int &key, Qt::KeyboardModifiers) { CodBarBoletoKeyDown(nome, key); };
        const QString nomeRadio = p.radio;
        radio->OnClick = [this, nomeRadio](QObject *) { TipoLayoutBoletoClick(nomeRadio); };
        limpa->OnClick = [this, nome](QObject *) { ApagaCodBarBoletoClick(nome); };
        valor->OnExit = [this](QObject *) { SetaValorCampoBoleto(false); };
    }

    for (const TPaginaBarras &p : PaginasBarras()) {
        const TAbaBanco *aba = AbaDoBanco(p.banco, p.banco == 237 ? QStringLiteral("CNAB 240") : QString());
        QWidget *pagina = aba ? Controle(NomePagina(*aba, Pagina::Barras)) : nullptr;
        if (!pagina)
            continue;
        QWidget *topo = linhaDe(pagina);
        TRadioGroup *radio = tipoLayout(topo, p.radio);
        QWidget *coluna = colunaDe(topo);
        QWidget *l = linhaDe(coluna);
        l->layout()->addWidget(new TLabel(l, QStringLiteral("Código de Barra")));
        auto *barra = junta(l, new TDBEdit(l), p.barra);
        barra->SetDataField(QStringLiteral("CODIGO_BARRA_BOLETO"));
        barra->setMaxLength(48);
        auto *limpaBarra = junta(l, new TSpeedButton(l, QStringLiteral("X")), p.limpaBarra);
        limpaBarra->setToolTip(QStringLiteral("Limpar Código de Barra"));
        QWidget *b = linhaDe(coluna);
        b->layout()->addWidget(new TLabel(b, QStringLiteral("Linha Digitável")));
        for (int i = 0; i < 4; ++i) {
            auto *bloco = junta(b, new TDBEdit(b), p.blocos[i]);
            bloco->SetDataField(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1));
            bloco->setMaxLength(12);
            const QString nomeAba = p.aba;
            bloco->OnExit = [this, nomeAba, i](QObject *) { LinhaDigitavelContasTributosExit(nomeAba, i + 1); };
        }
        auto *limpaBlocos = junta(b, new TSpeedButton(b, QStringLiteral("X")), p.limpaBlocos);
        limpaBlocos->setToolTip(QStringLiteral("Limpar Linha Digitável"));
        QWidget *d = linhaDe(pagina);
        d->layout()->addWidget(new TLabel(d, QStringLiteral("Vencimento")));
        junta(d, new TDBEdit(d), p.vencimento)->SetDataField(QStringLiteral("DATA_VENCIMENTO_BOLETO"));
        d->layout()->addWidget(new TLabel(d, QStringLiteral("Pagamento")));
        junta(d, new TDBEdit(d), p.pagamento)->SetDataField(QStringLiteral("DATA_PAGAMENTO_BOLETO"));
        d->layout()->addWidget(new TLabel(d, QStringLiteral("Valor")));
        junta(d, new TDBEdit(d), p.valor)->SetDataField(QStringLiteral("VALOR"));
        if (!p.led.isEmpty())
            lampada(d, p.led, p.rotuloLed, QStringLiteral("Leitor CodBar"));

        const QString nomeAba = p.aba;
        radio->OnClick = [this, nomeAba](QObject *) { TipoLayoutContasTributosClick(nomeAba); };
        barra->OnExit = [this, nomeAba](QObject *) { CodBarraContasTributosExit(nomeAba); };
        limpaBarra->OnClick = [this, nomeAba](QObject *) { LimpaCodBarraContasTributos(nomeAba); };
        limpaBlocos->OnClick = [this, nomeAba](QObject *) { LimpaLinhaDigitavelContasTributos(nomeAba); };
    }
    B_Leitor->OnClick = [this](QObject *) { B_LeitorClick(); };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaCodigoBarras()
{
    // The grid's value edits edit the grid, not the modality row.
    for (const TPaginaBoleto &p : PaginasBoleto())
        if (auto *e = Controle<TDBEdit>(p.valor))
            e->SetDataSource(DS_Grid);
    for (TDBText *t : findChildren<TDBText *>())
        if (t->objectName().startsWith(QLatin1String("txtCampoBoleto")))
            t->SetDataSource(DS_Grid);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::mostraCodigoBarras()
{
    Q_Grid->Close();
    for (const TPaginaBoleto &p : PaginasBoleto()) {
        if (!p.reiniciaNoShow && p.banco != 756)
            continue;
        if (p.reiniciaNoShow)
            if (auto *e = Controle<TEdit>(p.edit))
                e->clear();
        if (auto *r = Controle<TRadioGroup>(p.radio))
            r->SetItemIndex(0);
    }
    for (const TPaginaBarras &p : PaginasBarras())
        if (!p.focoNoCodigoBarras)
            if (auto *r = Controle<TRadioGroup>(p.radio))
                r->SetItemIndex(0);
}

// ---- field grid and cutting -----------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::CarregaCamposBoleto()
{
    TDataSet *ds = MainTable;
    if (!ds || !ds->Active())
        return;
    const int banco = campo(ds, "CODIGO_BANCO_MODALIDADE")->AsInteger();
    const TPaginaBoleto *p = PaginaBoletoDoBanco(banco, leiaute_pagfor);
    if (!p || campo(ds, "ID_TIPO_CODBAR")->IsNull())
        return;
    // Bradesco's CNAB 240 page lists the fields of the layout chosen on its PAGFOR page.
    const TPaginaBoleto *layout = p->banco == 237 ? PaginaBoletoDoBanco(237, QString()) : p;
    auto *radio = Controle<TRadioGroup>(layout->radio);
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #6018 */ C.DESCRICAO, C.NOME_CAMPO FROM novra_fin.V_Config_Boleto C\n"
                                         " WHERE NVL(C.ID_TIPO_CODBAR, 0) = :ID_TIPO_CODBAR AND C.TIPO = :TIPO\n"
                                         " GROUP BY C.DESCRICAO, C.NOME_CAMPO ORDER BY MIN(C.ORDEM)"));
    q->ParamByName(QStringLiteral("ID_TIPO_CODBAR"))->SetValue(campo(ds, "ID_TIPO_CODBAR")->Value());
    q->ParamByName(QStringLiteral("TIPO"))->SetAsInteger(radio ? std::max(0, radio->ItemIndex()) : 0);
    q->Open();
    m_gradeOcupada = true;
    auto livre = qScopeGuard([this] { m_gradeOcupada = false; });
    Q_Grid->Close();
    if (q->IsEmpty())
        return;
    Q_Grid->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        const QString nome = q->Fields(1)->AsString();
        TField *coluna = ds->FieldByName(nome);
        QString valor;
        if (coluna->IsNumeric())
            valor = FormatFloat(QStringLiteral("0.##"), coluna->IsNull() ? 0 : coluna->AsFloat());
        else
            valor = coluna->AsString().isEmpty() ? QStringLiteral(" ") : coluna->AsString();
        Q_Grid->Append();
        Q_Grid->FieldByName(QStringLiteral("DESCRICAO_CAMPO"))->SetAsString(q->Fields(0)->AsString());
        Q_Grid->FieldByName(QStringLiteral("VALOR_CAMPO"))->SetAsString(valor);
        Q_Grid->FieldByName(QStringLiteral("NOME_CAMPO"))->SetAsString(nome);
        Q_Grid->Post();
    }
    Q_Grid->First();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto()
{
    TDataSet *ds = MainTable;
    if (!ds || !ds->Active())
        return;
    const TPaginaBoleto *p = PaginaBoletoDoBanco(campo(ds, "CODIGO_BANCO_MODALIDADE")->AsInteger(), leiaute_pagfor);
    auto *edit = p ? Controle<TEdit>(p->edit) : nullptr;
    auto *radio = p ? Controle<TRadioGroup>(p->radio) : nullptr;
    if (!edit || !radio)
        return;
    const QString texto = p->apara ? edit->text().trimmed() : edit->text();
    if (texto.isEmpty() || texto == QLatin1String("!"))
        return;
    // Whatever happens below, the grid shows the row's columns afterwards.
    auto grade = qScopeGuard([this] { CarregaCamposBoleto(); });
    const int tipo = radio->ItemIndex() == 1 ? 1 : 0;
    // Only a whole code is cut: 44 digits of a barcode or 47 of a typeable line.
    if (!SoDigitos(texto, tipo == 0 ? 44 : 47)) {
        erro(tipo == 0 ? kQtdBarra : kQtdLinha);
        edit->setFocus();
        Abort();
    }
    if (!editando(ds))
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #6018 */ C.NOME_CAMPO, C.POSICAO, C.TAMANHO FROM novra_fin.V_Config_Boleto C\n"
                                         " WHERE C.ID_TIPO_CODBAR = :ID_TIPO_CODBAR AND C.TIPO = :TIPO ORDER BY C.ORDEM"));
    q->ParamByName(QStringLiteral("ID_TIPO_CODBAR"))->SetValue(campo(ds, "ID_TIPO_CODBAR")->Value());
    q->ParamByName(QStringLiteral("TIPO"))->SetAsInteger(tipo);
    q->Open();
    struct Peca {
        QString campo;
        int posicao, tamanho;
    };
    QList<Peca> pecas;
    int fim = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        const Peca pc{q->Fields(0)->AsString(), q->Fields(1)->AsInteger(), q->Fields(2)->AsInteger()};
        pecas << pc;
        fim = std::max(fim, pc.posicao + pc.tamanho - 1);
    }
    if (pecas.isEmpty())
        return;
    if (texto.size() < fim) {
        MessageBox(QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse banco!\r"
                                  "Existem campos parametrizados que vão até a posição %1 e o código de barras informado possui apenas %2 posições.")
                       .arg(fim)
                       .arg(texto.size()),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        Abort();
    }
    for (const Peca &pc : pecas)
        ds->FieldByName(pc.campo)->Clear();
    for (const Peca &pc : pecas) {
        const QString pedaco = pc.posicao >= 1 ? texto.mid(pc.posicao - 1, std::max(0, pc.tamanho)) : QString();
        TField *f = ds->FieldByName(pc.campo);
        if (f->IsNull()) {
            // The slip's amount is in cents; the column name is compared as the lookup does.
            if (pc.campo.compare(QLatin1String("VALOR_DOCUMENTO"), Qt::CaseInsensitive) == 0) {
                bool ok = false;
                const double centavos = pedaco.toDouble(&ok);
                if (!ok)
                    throw EDatabaseError(MensagemValorInvalido(pedaco, TFieldType::Float));
                f->SetAsFloat(centavos / 100);
            } else {
                f->SetAsString(pedaco);
            }
        } else if (f->IsNumeric()) {
            f->SetAsString(FormatFloat(QStringLiteral("0.##"), f->AsFloat()) + pedaco);
        } else {
            f->SetAsString(f->AsString() + pedaco);
        }
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos)
{
    TDataSet *ds = MainTable;
    if (!editando(ds) || !Q_Grid->Active() || Q_Grid->IsEmpty())
        return;
    auto escreve = [this, ds] {
        const QString nome = Q_Grid->FieldByName(QStringLiteral("NOME_CAMPO"))->AsString();
        if (!nome.isEmpty())
            ds->FieldByName(nome)->SetAsString(Q_Grid->FieldByName(QStringLiteral("VALOR_CAMPO"))->AsString());
    };
    if (!todosCampos) {
        escreve();
        return;
    }
    if (Q_Grid->State() != TDataSetState::dsBrowse)
        Q_Grid->Post();
    const bool ocupada = m_gradeOcupada;
    m_gradeOcupada = true;
    auto livre = qScopeGuard([this, ocupada] { m_gradeOcupada = ocupada; });
    const int atual = Q_Grid->RecNo();
    for (Q_Grid->First(); !Q_Grid->Eof(); Q_Grid->Next())
        escreve();
    Q_Grid->SetRecNo(atual);
}

// ---- slip pages: entry of the barcode or typeable line --------------------------------------

QString TF_Titulo_Pagar_Detalhe_Modalidade::LinhaDigitavelParaCodigoBarras(const QString &linha)
{
    return linha.mid(0, 3) + linha.mid(3, 1) + linha.mid(32, 1) + linha.mid(33, 14) + linha.mid(4, 5) + linha.mid(10, 10) + linha.mid(21, 10);
}

namespace {

// The check of a slip page's code by its layout; refuses with the message, the focus kept.
void confereCodigo(TEdit *edit, const QString &t, int tipo)
{
    auto recusa = [edit](const QString &texto) {
        erro(texto);
        edit->setFocus();
        Abort();
    };
    if (tipo == 0) {
        if (t.size() > 44)
            recusa(kQtdBarra);
        // A short code, or one with a character that is not a digit, has no check digit to match.
        if (!SoDigitos(t, 44) || !ValidaCodigoBarras(t))
            recusa(QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!"));
    } else {
        if (t.size() > 47)
            recusa(kQtdLinha);
        // A line shorter than 47 is read as if the positions past its end were zeros.
        if (!SoDigitos(t, int(t.size())) || !ValidaLinhaDigitavel(t))
            recusa(QStringLiteral("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!"));
    }
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarBoletoExit(const QString &nome)
{
    const TPaginaBoleto *p = PaginaBoletoDoControle(nome);
    auto *edit = p ? Controle<TEdit>(p->edit) : nullptr;
    auto *radio = p ? Controle<TRadioGroup>(p->radio) : nullptr;
    TDataSet *ds = MainTable;
    if (!edit || !radio || !ds || !ds->Active())
        return;
    if (!p->bancoConferido.isEmpty()) {
        auto *banco = Controle<TEdit>(p->bancoConferido);
        if (banco && banco->text().trimmed().isEmpty() && !edit->text().trimmed().isEmpty()) {
            MessageBox(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"), QStringLiteral(".:: Advertência ::."),
                       MB_OK | MB_ICONWARNING);
            banco->setFocus();
            Abort();
        }
    }
    const int tipo = radio->ItemIndex() == 1 ? 1 : 0;
    if (p->testa(campo(ds, "MODALIDADE_PAGAMENTO")->AsString()) && !edit->text().isEmpty()) {
        confereCodigo(edit, edit->text(), tipo);
        if (p->guardaCodigo && editando(ds))
            campo(ds, "CODIGO_BARRA_BOLETO")->SetAsString(tipo == 0 ? edit->text() : LinhaDigitavelParaCodigoBarras(edit->text()));
    }
    if (tipo == 1) {
        int enter = VK_RETURN;
        CodBarBoletoKeyDown(nome, enter);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarBoletoKeyDown(const QString &nome, int key)
{
    if (key != VK_RETURN)
        return;
    const TPaginaBoleto *p = PaginaBoletoDoControle(nome);
    auto *edit = p ? Controle<TEdit>(p->edit) : nullptr;
    auto *radio = p ? Controle<TRadioGroup>(p->radio) : nullptr;
    TDataSet *ds = MainTable;
    if (!edit || !radio || !ds || !ds->Active())
        return;
    const QString texto = p->apara ? edit->text().trimmed() : edit->text();
    if (texto.isEmpty() || texto == QLatin1String("!"))
        return;
    // A code of a checked payment form is cut only when it passes its check.
    if (p->testa(campo(ds, "MODALIDADE_PAGAMENTO")->AsString()))
        confereCodigo(edit, texto, radio->ItemIndex() == 1 ? 1 : 0);
    SetarCodBarraBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoLayoutBoletoClick(const QString &nome)
{
    const TPaginaBoleto *p = PaginaBoletoDoControle(nome);
    auto *radio = p ? Controle<TRadioGroup>(p->radio) : nullptr;
    if (!radio)
        return;
    if (auto *rotulo = Controle<TLabel>(p->rotulo); rotulo && radio->ItemIndex() >= 0)
        rotulo->SetCaption(radio->Items().value(radio->ItemIndex()));
    TDataSet *ds = MainTable;
    if (p->banco == 237 && p->leiaute == Leiaute::Pagfor && ds && ds->Active() && !campo(ds, "CODIGO_BANCO_FORNECEDOR")->IsNull()) {
        BancoLiquidacaoExit(p->aba);
        return;
    }
    CarregaCamposBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ApagaCodBarBoletoClick(const QString &nome)
{
    const TPaginaBoleto *p = PaginaBoletoDoControle(nome);
    if (auto *edit = p ? Controle<TEdit>(p->edit) : nullptr) {
        edit->clear();
        edit->setFocus();
    }
}

// ---- collection barcodes: bills and tributes ------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::DesmembraCodigoBarrasArrecadacao(const QString &codigo, TCodBarFEBRABAN &dados)
{
    dados = TCodBarFEBRABAN();
    // Exactly 44 digits: a shorter or longer code, or one with other characters, is cut wrong.
    if (!SoDigitos(codigo, 44)) {
        erro(kQtdBarra);
        Abort();
    }
    dados.codigoBarra = codigo;
    QString blocos[4];
    for (int i = 0; i < 4; ++i)
        blocos[i] = codigo.mid(i * 11, 11);
    dados.Valor = codigo.mid(4, 11).toDouble() / 100;
    dados.DataVencimento = vencimentoUtil(codigo);
    const int modulo = DigitoCodBarArrecadacao(codigo);
    if (DigitoModulo(codigo.left(3) + codigo.mid(4), modulo) != codigo.mid(3, 1).toInt()) {
        erro(QStringLiteral("Atenção! Dígito Verificador não confere!"));
        Abort();
    }
    for (QString &b : blocos)
        b += QString::number(DigitoModulo(b, modulo));
    dados.linhaDigitavelBloco1 = blocos[0];
    dados.linhaDigitavelBloco2 = blocos[1];
    dados.linhaDigitavelBloco3 = blocos[2];
    dados.linhaDigitavelBloco4 = blocos[3];
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::CodigoBarrasTemVencimento(const QString &codigo)
{
    return codigo.size() == 44 && vencimentoUtil(codigo).isValid();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaTipoLayoutContasTributos(const QString &tipo)
{
    TDataSet *ds = MainTable;
    if (!ds || !ds->Active())
        return;
    const TPaginaBarras *p = PaginaBarrasDoBanco(campo(ds, "CODIGO_BANCO_MODALIDADE")->AsInteger());
    if (!p)
        return;
    auto somenteLeitura = [this](const QString &nome, bool on) {
        if (auto *e = Controle<TDBEdit>(nome)) {
            e->SetReadOnly(on);
            SetColor(e, on ? clr::clBtnFace : clr::clWindow);
        }
    };
    const bool barra = tipo == QLatin1String("B");
    somenteLeitura(p->barra, !barra);
    for (const QString &b : p->blocos)
        somenteLeitura(b, barra);
    somenteLeitura(p->vencimento, CodigoBarrasTemVencimento(campo(ds, "CODIGO_BARRA_BOLETO")->AsString()));
    somenteLeitura(p->valor, true);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoLayoutContasTributosClick(const QString &aba)
{
    const TPaginaBarras *p = PaginaBarrasDaAba(aba);
    auto *radio = p ? Controle<TRadioGroup>(p->radio) : nullptr;
    if (!radio)
        return;
    AjustaTipoLayoutContasTributos(radio->ItemIndex() != 0 ? QStringLiteral("L") : QStringLiteral("B"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarraContasTributosExit(const QString &aba)
{
    const TPaginaBarras *p = PaginaBarrasDaAba(aba);
    auto *edit = p ? Controle<TDBEdit>(p->barra) : nullptr;
    if (!edit)
        return;
    codBarraContasTributos(aba, edit->text());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::codBarraContasTributos(const QString &aba, const QString &codigo)
{
    const TPaginaBarras *p = PaginaBarrasDaAba(aba);
    TDataSet *ds = MainTable;
    if (!p || codigo.isEmpty() || !ds || !ds->Active())
        return;
    TCodBarFEBRABAN dados;
    DesmembraCodigoBarrasArrecadacao(codigo, dados);
    if (editando(ds)) {
        if (dados.DataVencimento.isValid())
            campo(ds, "DATA_VENCIMENTO_BOLETO")->SetValue(QDateTime(dados.DataVencimento, QTime(0, 0)));
        const QString blocos[4] = {dados.linhaDigitavelBloco1, dados.linhaDigitavelBloco2, dados.linhaDigitavelBloco3, dados.linhaDigitavelBloco4};
        for (int i = 0; i < 4; ++i)
            ds->FieldByName(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1))->SetAsString(blocos[i]);
        campo(ds, "LINHA_DIGITAVEL_BOLETO")->SetAsString(blocos[0] + blocos[1] + blocos[2] + blocos[3]);
        campo(ds, "VALOR")->SetAsFloat(dados.Valor);
        if (p->valorDocumento)
            campo(ds, "VALOR_DOCUMENTO")->SetAsFloat(dados.Valor);
    }
    if (auto *venc = Controle<TDBEdit>(p->vencimento)) {
        const bool trava = dados.DataVencimento.isValid();
        venc->SetReadOnly(trava);
        SetColor(venc, trava ? clr::clBtnFace : clr::clWindow);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LinhaDigitavelContasTributosExit(const QString &aba, int bloco)
{
    const TPaginaBarras *p = PaginaBarrasDaAba(aba);
    auto *radio = p ? Controle<TRadioGroup>(p->radio) : nullptr;
    TDataSet *ds = MainTable;
    if (!radio || radio->ItemIndex() != 1 || bloco < 1 || bloco > 4 || !ds || !ds->Active())
        return;
    auto texto = [this, p](int i) {
        auto *e = Controle<TDBEdit>(p->blocos[i - 1]);
        return e ? e->text() : QString();
    };
    auto foco = [this](const QString &nome) {
        if (auto *w = Controle(nome))
            w->setFocus();
    };
    const QString deixado = texto(bloco);
    if (deixado.isEmpty())
        return;
    if (!SoDigitos(deixado, 12)) {
        aviso(QStringLiteral("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique."));
        foco(p->blocos[bloco - 1]);
        Abort();
    }
    const QString primeiro = texto(1);
    if (primeiro.size() < 12) {
        aviso(QStringLiteral("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique."));
        foco(p->focoNoCodigoBarras ? p->barra : p->blocos[bloco - 1]);
        Abort();
    }
    const int modulo = DigitoCodBarArrecadacao(primeiro);
    if (DigitoModulo(deixado.left(11), modulo) != deixado.mid(11, 1).toInt()) {
        erro(QStringLiteral("Atenção! Dígito Verificardo não confere!"));
        foco(p->focoNoCodigoBarras ? p->blocos[0] : p->blocos[bloco - 1]);
        Abort();
    }
    QString blocos[4];
    for (int i = 0; i < 4; ++i)
        blocos[i] = texto(i + 1);
    if ((blocos[0] + blocos[1] + blocos[2] + blocos[3]).size() != 48 || !editando(ds))
        return;
    const QString codigo = blocos[0].left(11) + blocos[1].left(11) + blocos[2].left(11) + blocos[3].left(11);
    campo(ds, "CODIGO_BARRA_BOLETO")->SetAsString(codigo);
    codBarraContasTributos(aba, codigo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCodBarraContasTributos(const QString &aba)
{
    const TPaginaBarras *p = PaginaBarrasDaAba(aba);
    auto *edit = p ? Controle<TDBEdit>(p->barra) : nullptr;
    if (!edit)
        return;
    edit->clear();
    edit->setFocus();
    if (editando(MainTable))
        campo(MainTable, "CODIGO_BARRA_BOLETO")->Clear();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaLinhaDigitavelContasTributos(const QString &aba)
{
    const TPaginaBarras *p = PaginaBarrasDaAba(aba);
    if (!p)
        return;
    for (const QString &b : p->blocos)
        if (auto *e = Controle<TDBEdit>(b))
            e->clear();
    if (editando(MainTable)) {
        campo(MainTable, "LINHA_DIGITAVEL_BOLETO")->Clear();
        for (int i = 1; i <= 4; ++i)
            MainTable->FieldByName(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i))->Clear();
    }
}
