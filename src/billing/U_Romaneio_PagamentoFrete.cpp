#include "billing/U_Romaneio_PagamentoFrete.h"

#include "billing/U_Romaneio_SQL.h"
#include "db/Query.h"
#include "module/U_NOVRA.h"

#include <cmath>

namespace {

bool vazio(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

}  // namespace

QString TPagamentoFrete::VerificaRegistro() const
{
    const bool semCnpj = cnpj.trimmed().isEmpty();
    if (vazio(responsavel))
        return QStringLiteral("É necessário informar o Responsável Pagamento. Por favor, verifique!");
    if (vazio(tipo))
        return QStringLiteral("É necessário informar o Tipo do Pagamento. Por favor, verifique!");
    if (vazio(valorTotal))
        return QStringLiteral("É necessário informar o Valor Total do Frete. Por favor, verifique!");
    if (vazio(banco) && agencia.trimmed().isEmpty() && semCnpj)
        return QStringLiteral("É necessário informar o CNPJ da IPEF. Por favor, verifique!");
    if (!vazio(banco) && !agencia.trimmed().isEmpty() && !semCnpj)
        return QStringLiteral(
            "Atenção! O Campo \"CNPJ da IPEF\" só deverá ser informado quando os campo \"Banco\" e \"Agencia\" não forem informados. ");
    if (pix.trimmed().isEmpty()) {
        if (vazio(banco) && semCnpj)
            return QStringLiteral("É obrigatório informar o Código do Banco. Por favor, verifique!");
        if (agencia.trimmed().isEmpty() && semCnpj)
            return QStringLiteral("É obrigatório informar a Agência. Por favor, verifique!");
    }
    if (!semCnpj && pix.trimmed().isEmpty())
        return QStringLiteral("Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar o campo \"Chave PIX\".");
    if (!semCnpj && !CNPJValido(cnpj))
        return QStringLiteral("CNPJ Inválido. Por favor, verifique!");
    if (vazio(contrato))
        return QStringLiteral("É necessário informar o Valor Contrato. Por favor, verifique!");
    if (contrato.toDouble() <= 0)
        return QStringLiteral("É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!");
    return QString();
}

QString TPagamentoFrete::VerificaFechamento() const
{
    const double valorContrato = contrato.toDouble();
    double componentesTotal = 0, parcelasTotal = 0;
    for (const auto &c : componentes)
        componentesTotal += c.valor.toDouble();
    for (const auto &p : parcelas)
        parcelasTotal += p.valor.toDouble();
    // Within a cent, as the amounts are typed to the cent.
    const double tolerancia = 0.01 + 1e-9;
    if (std::fabs(componentesTotal - valorContrato) > tolerancia)
        return QStringLiteral("O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!");
    if (tipo.toInt() == 1 && !vazio(tipo)) {
        if (parcelas.empty())
            return QStringLiteral("Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!");
        if (std::fabs(parcelasTotal + adiantamento - valorContrato) > tolerancia)
            return QStringLiteral(
                "Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais o Adiantamento ser igual ao Valor do Contrato. Por favor, verifique!");
    }
    return QString();
}

QString TPagamentoFrete::VerificaComponente(const TComponentePagamentoFrete &c)
{
    if (c.tipo.trimmed().isEmpty())
        return QStringLiteral("É necessário informar o Tipo do Componente. Por favor, verifique!");
    if (vazio(c.valor))
        return QStringLiteral("É necessário informar o Valor do Componente. Por favor, verifique!");
    if (c.tipo == QLatin1String("99") && c.descricao.trimmed().isEmpty())
        return QStringLiteral("É necessário informar a Descrição. Por favor, verifique!");
    return QString();
}

QString TPagamentoFrete::VerificaParcela(const TParcelaPagamentoFrete &p, const std::vector<TParcelaPagamentoFrete> &anteriores)
{
    if (!p.vencimento.isValid())
        return QStringLiteral("É necessário informar a Data de Vencimento. Por favor, verifique!");
    if (vazio(p.valor))
        return QStringLiteral("É necessário informar o Valor Parcela. Por favor, verifique!");
    if (p.valor.toDouble() <= 0)
        return QStringLiteral("O Valor Parcela deve ser maior que Zero. Por favor, verifique!");
    for (const auto &a : anteriores)
        if (a.vencimento > p.vencimento)
            return QStringLiteral("A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!");
    return QString();
}

QString TPagamentoFrete::Grava()
{
    QString erro = VerificaRegistro();
    for (size_t i = 0; erro.isEmpty() && i < componentes.size(); ++i)
        erro = VerificaComponente(componentes[i]);
    for (size_t i = 0; erro.isEmpty() && i < parcelas.size(); ++i)
        erro = VerificaParcela(parcelas[i], std::vector<TParcelaPagamentoFrete>(parcelas.begin(), parcelas.begin() + long(i)));
    if (erro.isEmpty())
        erro = VerificaFechamento();
    if (!erro.isEmpty())
        return erro;
    auto pagamento = NovaConsulta(QStringLiteral("SELECT 1 FROM DUAL"));
    const double idAntes = id;
    try {
        NumaTransacao(pagamento->database(), [&] {
            const bool novo = id == 0;
            if (novo)
                id = ProximoSequencial(QStringLiteral("NOVRA_FIS.SQ_ROMANEIO_PAGAMENTO_FRETE"));
            auto q = NovaConsulta(
                novo ? QStringLiteral(
                           "INSERT INTO NOVRA_FIS.ROMANEIO_PAGAMENTO_FRETE (ID_ROMANEIO_PAGAMENTO_FRETE, SEQUENCIAL_ROMANEIO, ID_RESPONSAVEL_PAGAMENTO,\n"
                           "  TIPO_PAGAMENTO, VALOR_TOTAL_FRETE, CNPJ_EPEF, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CHAVE_PIX, VALOR_CONTRATO,\n"
                           "  VALOR_ADIANTAMENTO, TRANSPORTE_ALTO_DESEMPENHO, PERMITE_ANTECIPAR_ADIANTAMENTO, ANTECIPACAO_PARCELA)\n"
                           "VALUES (:ID, :ROMANEIO, :RESPONSAVEL, :TIPO, :TOTAL, :CNPJ, :BANCO, :AGENCIA, :DIGITO, :PIX, NVL(:CONTRATO, 0),\n"
                           "  NVL(:ADIANTAMENTO, 0), NVL(:ALTO, 0), NVL(:ANTECIPA, 0), NVL(:ANTECIPACAO, '0'))")
                     : QStringLiteral(
                           "UPDATE NOVRA_FIS.ROMANEIO_PAGAMENTO_FRETE SET SEQUENCIAL_ROMANEIO = :ROMANEIO, ID_RESPONSAVEL_PAGAMENTO = :RESPONSAVEL,\n"
                           "  TIPO_PAGAMENTO = :TIPO, VALOR_TOTAL_FRETE = :TOTAL, CNPJ_EPEF = :CNPJ, CODIGO_BANCO = :BANCO, AGENCIA = :AGENCIA,\n"
                           "  DIGITO_AGENCIA = :DIGITO, CHAVE_PIX = :PIX, VALOR_CONTRATO = NVL(:CONTRATO, 0), VALOR_ADIANTAMENTO = NVL(:ADIANTAMENTO, 0),\n"
                           "  TRANSPORTE_ALTO_DESEMPENHO = NVL(:ALTO, 0), PERMITE_ANTECIPAR_ADIANTAMENTO = NVL(:ANTECIPA, 0),\n"
                           "  ANTECIPACAO_PARCELA = NVL(:ANTECIPACAO, '0')\n"
                           " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID"));
            auto texto = [](const QString &s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); };
            q->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
            q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
            q->ParamByName(QStringLiteral("RESPONSAVEL"))->SetValue(responsavel);
            q->ParamByName(QStringLiteral("TIPO"))->SetValue(tipo);
            q->ParamByName(QStringLiteral("TOTAL"))->SetValue(valorTotal);
            q->ParamByName(QStringLiteral("CNPJ"))->SetValue(texto(cnpj));
            q->ParamByName(QStringLiteral("BANCO"))->SetValue(banco);
            q->ParamByName(QStringLiteral("AGENCIA"))->SetValue(texto(agencia));
            q->ParamByName(QStringLiteral("DIGITO"))->SetValue(texto(digito));
            q->ParamByName(QStringLiteral("PIX"))->SetValue(texto(pix));
            q->ParamByName(QStringLiteral("CONTRATO"))->SetValue(contrato);
            q->ParamByName(QStringLiteral("ADIANTAMENTO"))->SetAsFloat(adiantamento);
            q->ParamByName(QStringLiteral("ALTO"))->SetAsInteger(altoDesempenho);
            q->ParamByName(QStringLiteral("ANTECIPA"))->SetAsInteger(permiteAnteciparAdiantamento);
            q->ParamByName(QStringLiteral("ANTECIPACAO"))->SetAsString(antecipacaoParcela);
            q->ExecSQL();
            for (const char *t : {"ROM_COMPONENTES_PAG_FRETE", "ROMANEIO_PAGAMENTO_PRAZO"}) {
                auto d = NovaConsulta(QStringLiteral("DELETE FROM NOVRA_FIS.%1 WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID").arg(QLatin1String(t)));
                d->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
                d->ExecSQL();
            }
            auto c = NovaConsulta(QStringLiteral(
                "INSERT INTO NOVRA_FIS.ROM_COMPONENTES_PAG_FRETE (ID_ROM_COMPONENTES_PAG_FRETE, ID_ROMANEIO_PAGAMENTO_FRETE, TIPO_COMPONENTE,\n"
                "  VALOR_COMPONENTE, DESCRICAO) VALUES (NOVRA_FIS.SQ_ROM_COMPONENTES_PAG_FRETE.NEXTVAL, :ID, :TIPO, :VALOR, :DESCRICAO)"));
            for (const auto &k : componentes) {
                c->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
                c->ParamByName(QStringLiteral("TIPO"))->SetAsString(k.tipo);
                c->ParamByName(QStringLiteral("VALOR"))->SetValue(k.valor);
                c->ParamByName(QStringLiteral("DESCRICAO"))->SetValue(k.tipo == QLatin1String("99") ? QVariant(k.descricao.left(60)) : QVariant());
                c->ExecSQL();
            }
            auto p = NovaConsulta(QStringLiteral(
                "INSERT INTO NOVRA_FIS.ROMANEIO_PAGAMENTO_PRAZO (ID_ROMANEIO_PAGAMENTO_PRAZO, ID_ROMANEIO_PAGAMENTO_FRETE, DATA_VENCIMENTO,\n"
                "  VALOR_PARCELA) VALUES (NOVRA_FIS.SQ_ROMANEIO_PAGAMENTO_PRAZO.NEXTVAL, :ID, :VENCIMENTO, :VALOR)"));
            // A sight payment keeps no instalments.
            for (const auto &k : tipo.toInt() == 1 ? parcelas : std::vector<TParcelaPagamentoFrete>()) {
                p->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
                p->ParamByName(QStringLiteral("VENCIMENTO"))->SetAsDateTime(QDateTime(k.vencimento, QTime()));
                p->ParamByName(QStringLiteral("VALOR"))->SetValue(k.valor);
                p->ExecSQL();
            }
        });
    } catch (...) {
        id = idAntes;
        throw;
    }
    return QString();
}

TPagamentoFrete TPagamentoFrete::Carrega(double id)
{
    TPagamentoFrete p;
    auto q = NovaConsulta(QStringLiteral("SELECT * FROM NOVRA_FIS.ROMANEIO_PAGAMENTO_FRETE WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID"));
    q->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    q->Open();
    if (q->IsEmpty())
        return p;
    auto f = [&](const char *c) { return q->FieldByName(QString::fromLatin1(c)); };
    p.id = id;
    p.romaneio = f("SEQUENCIAL_ROMANEIO")->AsFloat();
    p.responsavel = f("ID_RESPONSAVEL_PAGAMENTO")->Value();
    p.tipo = f("TIPO_PAGAMENTO")->Value();
    p.valorTotal = f("VALOR_TOTAL_FRETE")->Value();
    p.cnpj = f("CNPJ_EPEF")->AsString();
    p.banco = f("CODIGO_BANCO")->Value();
    p.agencia = f("AGENCIA")->AsString();
    p.digito = f("DIGITO_AGENCIA")->AsString();
    p.pix = f("CHAVE_PIX")->AsString();
    p.contrato = f("VALOR_CONTRATO")->Value();
    p.adiantamento = f("VALOR_ADIANTAMENTO")->AsFloat();
    p.altoDesempenho = f("TRANSPORTE_ALTO_DESEMPENHO")->AsInteger();
    p.permiteAnteciparAdiantamento = f("PERMITE_ANTECIPAR_ADIANTAMENTO")->AsInteger();
    p.antecipacaoParcela = f("ANTECIPACAO_PARCELA")->AsString();
    auto c = NovaConsulta(QStringLiteral("SELECT TIPO_COMPONENTE, VALOR_COMPONENTE, DESCRICAO FROM NOVRA_FIS.ROM_COMPONENTES_PAG_FRETE\n"
                                         " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID ORDER BY ID_ROM_COMPONENTES_PAG_FRETE"));
    c->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    for (c->Open(); !c->Eof(); c->Next())
        p.componentes.push_back({c->Fields(0)->AsString(), c->Fields(1)->Value(), c->Fields(2)->AsString()});
    auto r = NovaConsulta(QStringLiteral("SELECT DATA_VENCIMENTO, VALOR_PARCELA FROM NOVRA_FIS.ROMANEIO_PAGAMENTO_PRAZO\n"
                                         " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID ORDER BY DATA_VENCIMENTO, ID_ROMANEIO_PAGAMENTO_PRAZO"));
    r->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    for (r->Open(); !r->Eof(); r->Next())
        p.parcelas.push_back({r->Fields(0)->AsDateTime().date(), r->Fields(1)->Value()});
    return p;
}

void TPagamentoFrete::Exclui(double id)
{
    auto base = NovaConsulta(QStringLiteral("SELECT 1 FROM DUAL"));
    NumaTransacao(base->database(), [&] {
        for (const char *t : {"ROM_COMPONENTES_PAG_FRETE", "ROMANEIO_PAGAMENTO_PRAZO", "ROMANEIO_PAGAMENTO_FRETE"}) {
            auto d = NovaConsulta(QStringLiteral("DELETE FROM NOVRA_FIS.%1 WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID").arg(QLatin1String(t)));
            d->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
            d->ExecSQL();
        }
    });
}

// ---- the payment page of the Transporte tab ----------------------------------------------------

#include "billing/U_Romaneio_Detalhe.h"
#include "db/DataSource.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

void TF_Faturamento_Detalhe_Romaneio::criaPagamentoFrete(QWidget *pagina)
{
    Q_PagamentoFrete = romaneio_sql::novaQuery(
        this, QStringLiteral("Q_PagamentoFrete"),
        QStringLiteral("SELECT /*PRG#4407*/ P.*, E.FANTASIA, T.DESCRICAO DESCRICAO_TIPO_PAGAMENTO FROM NOVRA_FIS.ROMANEIO_PAGAMENTO_FRETE P\n"
                       "  LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_RESPONSAVEL_PAGAMENTO\n"
                       "  LEFT JOIN NOVRA_FIS.V_TIPO_PAGAMENTO_FRETE T ON T.CODIGO = P.TIPO_PAGAMENTO\n"
                       " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY P.ID_ROMANEIO_PAGAMENTO_FRETE"));
    auto *fonte = new TDataSource(this);
    fonte->SetDataSet(Q_PagamentoFrete);
    auto *l = new QVBoxLayout(pagina);
    auto *botoes = new QHBoxLayout;
    B_AddPagFrete = new TSpeedButton(pagina, QStringLiteral("Inclui"));
    B_AddPagFrete->setObjectName(QStringLiteral("B_AddPagFrete"));
    botoes->addWidget(B_AddPagFrete);
    B_ModPagFrete = new TSpeedButton(pagina, QStringLiteral("Altera"));
    B_ModPagFrete->setObjectName(QStringLiteral("B_ModPagFrete"));
    botoes->addWidget(B_ModPagFrete);
    B_ExcluiPagFrete = new TSpeedButton(pagina, QStringLiteral("Exclui"));
    B_ExcluiPagFrete->setObjectName(QStringLiteral("B_ExcluiPagFrete"));
    botoes->addWidget(B_ExcluiPagFrete);
    botoes->addStretch(1);
    l->addLayout(botoes);
    grdPagamentoFrete = new TDBGrid(pagina);
    grdPagamentoFrete->setObjectName(QStringLiteral("grdPagamentoFrete"));
    grdPagamentoFrete->AddColumn(QStringLiteral("FANTASIA"), QStringLiteral("Responsável Pagamento"), 200);
    grdPagamentoFrete->AddColumn(QStringLiteral("DESCRICAO_TIPO_PAGAMENTO"), QStringLiteral("Tipo Pagamento"), 140);
    grdPagamentoFrete->AddColumn(QStringLiteral("VALOR_TOTAL_FRETE"), QStringLiteral("Valor Frete"), 110);
    grdPagamentoFrete->SetDataSource(fonte);
    grdPagamentoFrete->SetReadOnly(true);
    l->addWidget(grdPagamentoFrete, 1);
    B_ExcluiPagFrete->OnClick = [this](QObject *s) { B_ExcluiPagFreteClick(s); };
    B_AddPagFrete->OnClick = [this](QObject *s) { B_AddPagFreteClick(s); };
    B_ModPagFrete->OnClick = [this](QObject *s) { B_ModPagFreteClick(s); };
    grdPagamentoFrete->OnDblClick = [this](QObject *s) { B_ModPagFreteClick(s); };
}

void TF_Faturamento_Detalhe_Romaneio::ReabrePagamentoFrete()
{
    Q_PagamentoFrete->Close();
    Q_PagamentoFrete->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    Q_PagamentoFrete->Open();
    B_ExcluiPagFrete->setEnabled(!Q_PagamentoFrete->IsEmpty());
    B_ModPagFrete->setEnabled(!Q_PagamentoFrete->IsEmpty());
}

void TF_Faturamento_Detalhe_Romaneio::B_ExcluiPagFreteClick(QObject *)
{
    if (!B_ExcluiPagFrete->isEnabled() || Q_PagamentoFrete->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    TPagamentoFrete::Exclui(Q_PagamentoFrete->FieldByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"))->AsFloat());
    ReabrePagamentoFrete();
}

// ---- the payment dialog ------------------------------------------------------------------------

#include <QFormLayout>
#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>

namespace {

QVariant numero(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QVariant();
    bool ok = false;
    double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok)
        v = t.toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}

QString texto(const QVariant &v) { return v.isNull() ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2); }

QTableWidget *tabela(QWidget *pai, const QStringList &colunas, const QString &nome)
{
    auto *t = new QTableWidget(0, int(colunas.size()), pai);
    t->setObjectName(nome);
    t->setHorizontalHeaderLabels(colunas);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QString celula(QTableWidget *t, int linha, int coluna) { return t->item(linha, coluna) ? t->item(linha, coluna)->text() : QString(); }

}  // namespace

TF_Faturamento_Detalhe_RomaneioPagamentoFrete::TF_Faturamento_Detalhe_RomaneioPagamentoFrete(QWidget *owner, const TPagamentoFrete &p)
    : TForm(owner), pagamento(p)
{
    setObjectName(QStringLiteral("F_Faturamento_Detalhe_RomaneioPagamentoFrete"));
    SetCaption(QStringLiteral("Detalhes Pagamento de Frete"));
    auto *l = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    l->addLayout(form);
    auto edita = [&](const QString &caption, const QString &nome, const QString &valor) {
        auto *e = new TEdit(this);
        e->setObjectName(nome);
        e->SetText(valor);
        form->addRow(caption, e);
        return e;
    };
    edtResponsavel = edita(QStringLiteral("Responsável Pagamento"), QStringLiteral("edtResponsavel"), p.responsavel.isNull() ? QString() : QString::number(p.responsavel.toLongLong()));
    cmbTipoPagamento = new TComboBox(this);
    cmbTipoPagamento->setObjectName(QStringLiteral("cmbTipoPagamento"));
    cmbTipoPagamento->SetItems({QString(), QStringLiteral("0 - Pagamento a Vista"), QStringLiteral("1 - Pagamento a Prazo")});
    cmbTipoPagamento->SetItemIndex(p.tipo.isNull() ? 0 : p.tipo.toInt() + 1);
    form->addRow(QStringLiteral("Tipo do Pagamento"), cmbTipoPagamento);
    cmbAntecipacao = new TComboBox(this);
    cmbAntecipacao->setObjectName(QStringLiteral("cmbAntecipacao"));
    cmbAntecipacao->SetItems({QStringLiteral("0 - Não permite antecipar "), QStringLiteral("1 - Permite antecipar as parcelas"),
                              QStringLiteral("2 - Permite antecipar as parcelas mediante confirmação")});
    cmbAntecipacao->SetItemIndex(qBound(0, p.antecipacaoParcela.toInt(), 2));
    form->addRow(QStringLiteral("Antecipação Parcela"), cmbAntecipacao);
    edtValorContrato = edita(QStringLiteral("Valor Contrato"), QStringLiteral("edtValorContrato"), texto(p.contrato));
    edtValorAdiantamento = edita(QStringLiteral("Valor Adiantamento"), QStringLiteral("edtValorAdiantamento"), texto(p.adiantamento));
    chkPermiteAntecipar = new TCheckBox(this);
    chkPermiteAntecipar->setText(QStringLiteral("Permite antecipar o Adiantamento"));
    chkPermiteAntecipar->SetChecked(p.permiteAnteciparAdiantamento == 1);
    form->addRow(QString(), chkPermiteAntecipar);
    edtValorTotal = edita(QStringLiteral("Valor Total do Frete"), QStringLiteral("edtValorTotal"), texto(p.valorTotal));
    edtCNPJ = edita(QStringLiteral("CNPJ da IPEF"), QStringLiteral("edtCNPJ"), p.cnpj);
    edtBanco = edita(QStringLiteral("Banco"), QStringLiteral("edtBanco"), p.banco.isNull() ? QString() : QString::number(p.banco.toInt()));
    edtAgencia = edita(QStringLiteral("Agencia"), QStringLiteral("edtAgencia"), p.agencia);
    edtDigito = edita(QStringLiteral("Digito"), QStringLiteral("edtDigito"), p.digito);
    edtChavePix = edita(QStringLiteral("Chave PIX"), QStringLiteral("edtChavePix"), p.pix);
    edtChavePix->setMaxLength(60);
    chkAltoDesempenho = new TCheckBox(this);
    chkAltoDesempenho->setText(QStringLiteral("Operação de Transporte de Alto Desempenho"));
    chkAltoDesempenho->SetChecked(p.altoDesempenho == 1);
    form->addRow(QString(), chkAltoDesempenho);
    auto *paginas = new TPageControl(this);
    auto *pagComp = new TTabSheet(paginas, QStringLiteral("Componentes do Pagamento do Frete"));
    auto *pagPrazo = new TTabSheet(paginas, QStringLiteral("Informações do Pagamento a Prazo"));
    grdComponentes = tabela(pagComp, {QStringLiteral("Tipo"), QStringLiteral("Valor"), QStringLiteral("Descrição")}, QStringLiteral("grdComponentes"));
    grdParcelas = tabela(pagPrazo, {QStringLiteral("Data Vencimento"), QStringLiteral("Valor Parcela")}, QStringLiteral("grdParcelas"));
    for (auto [pagina, grade] : {std::pair<QWidget *, QTableWidget *>{pagComp, grdComponentes}, {pagPrazo, grdParcelas}}) {
        auto *v = new QVBoxLayout(pagina);
        auto *b = new QHBoxLayout;
        auto *mais = new TButton(pagina);
        mais->setText(QStringLiteral("Inclui"));
        auto *menos = new TButton(pagina);
        menos->setText(QStringLiteral("Exclui"));
        b->addWidget(mais);
        b->addWidget(menos);
        b->addStretch(1);
        v->addLayout(b);
        v->addWidget(grade);
        QTableWidget *g = grade;
        mais->OnClick = [g](QObject *) { g->insertRow(g->rowCount()); };
        menos->OnClick = [g](QObject *) {
            if (g->currentRow() >= 0)
                g->removeRow(g->currentRow());
        };
    }
    for (const auto &c : p.componentes) {
        const int r = grdComponentes->rowCount();
        grdComponentes->insertRow(r);
        grdComponentes->setItem(r, 0, new QTableWidgetItem(c.tipo));
        grdComponentes->setItem(r, 1, new QTableWidgetItem(texto(c.valor)));
        grdComponentes->setItem(r, 2, new QTableWidgetItem(c.descricao));
    }
    for (const auto &k : p.parcelas) {
        const int r = grdParcelas->rowCount();
        grdParcelas->insertRow(r);
        grdParcelas->setItem(r, 0, new QTableWidgetItem(k.vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
        grdParcelas->setItem(r, 1, new QTableWidgetItem(texto(k.valor)));
    }
    l->addWidget(paginas, 1);
    auto *botoes = new QHBoxLayout;
    B_Grava = new TButton(this);
    B_Grava->setObjectName(QStringLiteral("B_Grava"));
    B_Grava->setText(QStringLiteral("&Grava"));
    B_Sair = new TButton(this);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    B_Sair->setText(QStringLiteral("&Sair"));
    botoes->addStretch(1);
    botoes->addWidget(B_Grava);
    botoes->addWidget(B_Sair);
    l->addLayout(botoes);
    B_Grava->OnClick = [this](QObject *) { B_GravaClick(); };
    B_Sair->OnClick = [this](QObject *) { Close(); };
    resize(560, 620);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::LeTela()
{
    TPagamentoFrete &p = pagamento;
    p.responsavel = numero(edtResponsavel->Text());
    p.tipo = cmbTipoPagamento->ItemIndex() <= 0 ? QVariant() : QVariant(cmbTipoPagamento->ItemIndex() - 1);
    p.antecipacaoParcela = QString::number(qMax(0, cmbAntecipacao->ItemIndex()));
    p.contrato = numero(edtValorContrato->Text());
    // Only a term payment carries an advance.
    p.adiantamento = p.tipo.toInt() == 1 ? numero(edtValorAdiantamento->Text()).toDouble() : 0.0;
    p.permiteAnteciparAdiantamento = p.adiantamento > 0 && chkPermiteAntecipar->Checked() ? 1 : 0;
    p.valorTotal = numero(edtValorTotal->Text());
    p.cnpj = edtCNPJ->Text().trimmed();
    p.banco = numero(edtBanco->Text());
    p.agencia = edtAgencia->Text().trimmed();
    p.digito = edtDigito->Text().trimmed();
    p.pix = edtChavePix->Text().trimmed();
    p.altoDesempenho = chkAltoDesempenho->Checked() ? 1 : 0;
    p.componentes.clear();
    for (int r = 0; r < grdComponentes->rowCount(); ++r)
        p.componentes.push_back({celula(grdComponentes, r, 0).trimmed(), numero(celula(grdComponentes, r, 1)), celula(grdComponentes, r, 2).trimmed()});
    p.parcelas.clear();
    for (int r = 0; r < grdParcelas->rowCount(); ++r)
        p.parcelas.push_back({QDate::fromString(celula(grdParcelas, r, 0).trimmed(), QStringLiteral("dd/MM/yyyy")), numero(celula(grdParcelas, r, 1))});
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_GravaClick()
{
    LeTela();
    const QString erro = pagamento.Grava();
    if (!erro.isEmpty()) {
        MessageBox(erro, Caption(), MB_OK | MB_ICONERROR);
        return;
    }
    SetModalResult(mrOk);
    Close();
}

void TF_Faturamento_Detalhe_Romaneio::B_AddPagFreteClick(QObject *)
{
    GravaRomaneioFrete();
    TPagamentoFrete novo;
    novo.romaneio = SequencialRomaneio();
    auto dialogo = std::make_unique<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>(this, novo);
    dialogo->ShowModal();
    ReabrePagamentoFrete();
}

void TF_Faturamento_Detalhe_Romaneio::B_ModPagFreteClick(QObject *)
{
    if (!B_ModPagFrete->isEnabled() || Q_PagamentoFrete->IsEmpty())
        return;
    auto dialogo = std::make_unique<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>(
        this, TPagamentoFrete::Carrega(Q_PagamentoFrete->FieldByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"))->AsFloat()));
    dialogo->ShowModal();
    ReabrePagamentoFrete();
}
