#include "Classes/GBBoleto/U_EdocImpressaoBoleto.h"

#include "Classes/GBBoleto/ConsultaTituloBoleto.h"
#include "Classes/GBBoleto/U_ValidacaoHomologacaoBoleto.h"
#include "billing/U_Faturamento.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "edoc/U_eDoc.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TF_eDocImpressaoBoleto *F_eDocImpressaoBoleto = nullptr;

namespace {

const QString kErro = QStringLiteral(".:: Erro ::.");
const QString kInformacao = QStringLiteral(".:: Informação ::.");
const QString kTag = QStringLiteral(" /*PRG# 9070*/");

QString texto(TDataSet *d, const char *coluna) { return d->FieldByName(QString::fromLatin1(coluna))->AsString(); }
QVariant valor(TDataSet *d, const char *coluna) { return d->FieldByName(QString::fromLatin1(coluna))->Value(); }

// Whether the electronic-document workspace is open on one of the given tabs.
bool eDocNaAba(std::initializer_list<TTabSheet *TF_eDoc::*> abas)
{
    if (!F_eDoc || !F_eDoc->isVisible())
        return false;
    for (TTabSheet *TF_eDoc::*aba : abas)
        if (F_eDoc->*aba && F_eDoc->PageControl1->ActivePage() == F_eDoc->*aba)
            return true;
    return false;
}

}  // namespace

TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(QWidget *owner) : TFilter(owner)
{
    setObjectName(QStringLiteral("F_eDocImpressaoBoleto"));
    SetCaption(QStringLiteral("Detalhe Nota Faturada"));
    B_OK->hide();
    B_Cancela->hide();
    b_Sair = ToolBar1->AddButton(QStringLiteral("b_Sair"), QStringLiteral("&Sair"));
    b_Sair->OnClick = [this](QObject *) { Close(); };
    gbBoleto = new TgbTitulo(this);
    gbBoleto->setObjectName(QStringLiteral("gbBoleto"));
    auto consulta = [this](const QString &nome, const QString &sql) {
        auto *q = new TQuery(this);
        q->setObjectName(nome);
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL.SetText(sql);
        return q;
    };
    Q_Impressao_Boleto_Laser = consulta(QStringLiteral("Q_Impressao_Boleto_Laser"), SqlImpressaoBoletoLaser());
    CriaRelatorioDuplicata();
    qryDadosEmail = consulta(QStringLiteral("qryDadosEmail"), QStringLiteral(
        "SELECT P.ENVIAR_EMAIL_BOLETO, P.ID_AUTO_TEXTO, AT.ASSUNTO, AT.MENSAGEM, PN.REMETENTE_DEFAULT, PN.ID_PROCESSO_NOTIFICACAO, "
        "C.ID_ENTIDADE, C.RAZAO_SOCIAL, C.CGC CLIENTE_CNPJ, T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER, T.DATA_VENCIMENTO, "
        "E.CGC EMPRESA_CNPJ, E.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL, E.ENDERECO EMPRESA_ENDERECO, E.CEP EMPRESA_CEP, E.UF EMPRESA_UF, "
        "E.CIDADE EMPRESA_CIDADE, NS.NOTA_SAIDA "
        "FROM NOVRA_FIN.TITULO_RECEBER T "
        "JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
        "JOIN NOVRA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND P.ENVIAR_EMAIL_BOLETO = 1 "
        "JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
        "LEFT JOIN NOVRA.AUTO_TEXTO AT ON AT.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO "
        "LEFT JOIN NOVRA.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = AT.ID_PROCESSO_NOTIFICACAO "
        "LEFT JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
        "LEFT JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
        "WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    qryEntidade = consulta(QStringLiteral("qryEntidade"), QStringLiteral(
        "SELECT E.CODIGO_ENTIDADE, E.NOME, M.EMAIL, NVL(M.TIPO_MAIL, 'FI') TIPO_MAIL "
        "FROM NOVRA_VEN.ENTIDADE E JOIN NOVRA_VEN.ENTIDADE_EMAIL M ON M.ID_ENTIDADE = E.ID_ENTIDADE AND M.TIPO_MAIL = 'FI' "
        "WHERE E.ID_ENTIDADE = :id_entidade ORDER BY M.ID_ENTIDADE_EMAIL"));
}

TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto()
{
    if (F_eDocImpressaoBoleto == this)
        F_eDocImpressaoBoleto = nullptr;
}

void TF_eDocImpressaoBoleto::FormCreate()
{
    TFilter::FormCreate();
    Empresa = 0;
    ID_SERASA_PEFIN_ITEM = 0;
    Imprimir = 1;
    Faturamento = 0;
    m_sqlLaser = SqlImpressaoBoletoLaser();
    m_sqlAvulsa = SqlImpressaoBoletoAvulsaLaser();
    auto q = NovaConsulta(QStringLiteral("SELECT CALCULO_FATURAMENTO FROM NOVRA.CONFIG_NOVRA") + kTag);
    q->Open();
    Metodo_Faturamento = q->IsEmpty() ? QString() : q->Fields(0)->AsString();
    Calculo_Mora = ValorConfiguracao(QStringLiteral("calculo_mora")).toString();
    Calculo_Multa = ValorConfiguracao(QStringLiteral("calculo_multa")).toString();
}

bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel)
{
    const QDate hoje = QDate::currentDate();
    if (Operacao == opVisualizar && eDocNaAba({&TF_eDoc::TabSheetNFSe}))
        return GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0, hoje, QString(), false, Enviar, SomenteLinhaDigitavel);
    if (Operacao == opVisualizar)
        return GerarBoleto(QStringLiteral("A"), QStringLiteral("I"), 0, hoje, QString(), false, Enviar, SomenteLinhaDigitavel);
    return GerarBoleto(QStringLiteral("A"), QStringLiteral("N"), 0, hoje, QString(), false, Enviar, SomenteLinhaDigitavel);
}

bool TF_eDocImpressaoBoleto::GerarBoleto(const QString &Origem, const QString &Operacao, int OpcaoValor, const QDate &DataBase,
                                         const QString &Justificativa, bool regerar, bool Enviar, bool SomenteLinhaDigitavel)
{
    TWaitCursor espera;
    bool resultado = true;
    TQuery *q = Q_Impressao_Boleto_Laser;
    q->Close();
    q->SQL.Clear();
    VDivergenciaHomologacao = false;
    QStringList impressao, instrucoes;

    q->SQL.SetText(eDocNaAba({&TF_eDoc::TabSheetNFe, &TF_eDoc::TabSheetNFSe}) ? m_sqlAvulsa : m_sqlLaser);
    const QStringList blocos{QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")};
    AtivaBlocosSQL(q, blocos, false);
    // The titles' rows are the outer select X.
    if (Origem == QLatin1String("A")) {
        AtivaBlocosSQL(q, {QStringLiteral("CRITERIO-01")}, true);
        q->SQL.Add(QStringLiteral(" ORDER BY x.nota_saida, x.sequencial_titulo_receber "));
    } else {
        AtivaBlocosSQL(q, {QStringLiteral("CRITERIO-00")}, true);
        q->SQL.Add(QStringLiteral(" ORDER BY x.sequencial_titulo_receber "));
    }
    q->ParamByName(QStringLiteral("DATA_BASE"))->SetAsDate(DataBase);
    q->ParamByName(QStringLiteral("OPCAO_VALOR"))->SetAsInteger(OpcaoValor);
    q->Open();
    q->First();
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("Não há boletos a serem impressos!"), kErro, MB_OK | MB_ICONERROR);
        throw EAbort();
    }
    if (texto(q, "SUPPLIER_CODIGO_AUTORIZACAO").trimmed().isEmpty()) {
        if (valor(q, "CODIGO_BANCO").isNull()) {
            MessageBox(QStringLiteral("O título referente a nota ") + texto(q, "NOTA_SAIDA") + QStringLiteral(" não esta relacionado a nenhum banco!"),
                       kErro, MB_OK | MB_ICONERROR);
            throw EAbort();
        }
        if (valor(q, "CONTA_CORRENTE_DEFAULT").isNull()) {
            MessageBox(QStringLiteral("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"), kErro,
                       MB_OK | MB_ICONERROR);
            throw EAbort();
        }
    }

    TPreencheTituloBoleto &fill = Preenchimento;
    fill.AbrirParametros(q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    {
        // The beneficiary's data are those of the title's local company.
        const QVariant local = valor(q, "EMPRESA_LOCAL");
        fill.Q_DadosCedente->Close();
        fill.Q_DadosCedente->ParamByName(QStringLiteral("EMPRESA"))->SetValue(local.isNull() ? valor(q, "CODIGO_EMPRESA") : local);
        fill.Q_DadosCedente->Open();
    }
    fill.OpcaoValor = OpcaoValor;
    fill.Metodo_Faturamento = Metodo_Faturamento;
    fill.Calculo_Mora = Calculo_Mora;

    bool imprimeAoFinal = false, impressoPeloComponente = false;
    while (!q->Eof()) {
        const double titulo = q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat();
        if (texto(q, "SITUACAO_APROVACAO") != QLatin1String("A") && !SomenteLinhaDigitavel) {
            MessageBox(QStringLiteral("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!"),
                       kErro, MB_OK | MB_ICONERROR);
            throw EAbort();
        }
        bool enviarEfetivo = Enviar, adicionaLista = true;
        if (Origem == QLatin1String("A") && Enviar && q->FieldByName(QStringLiteral("NAO_EMITE_BOLETO_FATURAMENTO"))->AsInteger() == 1) {
            enviarEfetivo = false;
            adicionaLista = false;
        } else if (m_enviaApenasSeNaoExistir == 1) {
            // Only titles without a stored slip are printed; one new slip is enough for the print.
            adicionaLista = !ExisteBoletoGerado(titulo);
            imprimeAoFinal = imprimeAoFinal || adicionaLista;
        } else {
            imprimeAoFinal = true;
        }
        fill.V_DadosAgenciaBoleto.clear();
        fill.V_PostoAgencia.clear();
        fill.V_ObservacaoBoleto.clear();
        if (!texto(q, "SUPPLIER_CODIGO_AUTORIZACAO").trimmed().isEmpty())
            regerar = false;

        QString arquivo;
        if (!regerar)
            arquivo = carregarBoleto(titulo);
        if (!arquivo.isEmpty()) {
            if (Operacao == QLatin1String("N") && !GerarNotificacaoEnvioBoleto(titulo, enviarEfetivo)) {
                imprimeAoFinal = false;
                resultado = false;
            }
        } else {
            Seq_Titulo = titulo;
            Codigo_Banco = texto(q, "CODIGO_BANCO");
            Banco_Correspondente = valor(q, "BANCO_CORRESPONDENTE");
            conta_correspondente = valor(q, "SEQ_CONTA_CORRESPONDENTE");
            const QVariant correspondente = conta_correspondente.isNull() ? QVariant(0) : conta_correspondente;
            fill.AbrirAgenciaBoleto(valor(q, "SEQ_CONTA_CORRENTE_DEFAULT"), correspondente);
            NumeroBoletoTitulo = GeraNossoNumeroBoleto();

            if (!Banco_Correspondente.isNull()) {
                banco_NN = Banco_Correspondente;
                sequencial_conta = conta_correspondente;
            } else {
                banco_NN = Codigo_Banco;
                sequencial_conta = valor(q, "SEQ_CONTA_CORRENTE_DEFAULT");
            }
            TF_Faturamento::AcabouFaixaNN(banco_NN, sequencial_conta);

            if (q->FieldByName(QStringLiteral("UTILIZA_COBREBEMX"))->AsInteger() == 1) {
                if (Codigo_Banco == QLatin1String("104"))
                    NumeroBoletoTitulo.remove(0, 1);
                // Printed through the component; the run goes on with the next title.
                ImprimeBoletoCobreBemX();
                impressoPeloComponente = true;
                q->Next();
                continue;
            }

            fill.Codigo_Banco = Codigo_Banco;
            fill.NumeroBoletoTitulo = NumeroBoletoTitulo;
            fill.Banco_Correspondente = Banco_Correspondente;
            fill.PreencheTituloBoleto(q, *gbBoleto);

            VDivergenciaHomologacao = false;
            ValidaHomologacaoBoleto(q, fill.Q_ParametrosFinanceiro, fill.Q_Parametros, fill.V_ObservacaoBoleto, fill.V_PostoAgencia,
                                    fill.V_DadosAgenciaBoleto);
            if (ExisteDivergenciaHomologacao()) {
                std::unique_ptr<TF_Rel_DivergenciaHomologacao> relatorio(CreateForm<TF_Rel_DivergenciaHomologacao>(this));
                MessageBox(QStringLiteral("Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!"),
                           kErro, MB_OK | MB_ICONERROR);
                relatorio->Pr_ImprimeDivergenciaHomologacao();
                VDivergenciaHomologacao = true;
            } else {
                arquivo = gbBoleto->GerarPDF(QStringLiteral("X"), Origem, instrucoes);
                GravaBoleto(arquivo, Origem, titulo, q->FieldByName(QStringLiteral("VALOR"))->AsFloat(), Justificativa, fill.LinhaDigitavel,
                            fill.LinhasInstrucao, fill.LocalPagamento, instrucoes);
                if (Origem != QLatin1String("A")) {
                    GerarNotificacaoEnvioBoleto(titulo, arquivo, enviarEfetivo);
                } else if (!GerarNotificacaoEnvioBoleto(titulo, enviarEfetivo)) {
                    imprimeAoFinal = false;
                    resultado = false;
                }
            }
        }
        if (adicionaLista && !arquivo.isEmpty())
            impressao << arquivo;
        q->Next();
    }
    // Slips the component printed are not "no slip to print".
    if (imprimeAoFinal && Faturamento == 0 && !(impressao.isEmpty() && impressoPeloComponente))
        resultado = ImprimeBoletosGerados(impressao) && resultado;
    return resultado;
}

QString TF_eDocImpressaoBoleto::GeraNossoNumeroBoleto()
{
    // The routine allocates under its lock and commits nothing of the caller's: inside a
    // transaction the number stays or goes with the rest of it.
    auto b = NovaConsulta(QStringLiteral(
        "BEGIN novra_fin.pkg_titulo_receber.geranossonumero(p_sequencial_titulo_receber => :p_sequencial_titulo_receber); END;"));
    b->ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetAsFloat(Seq_Titulo);
    b->ExecSQL();
    const QVariant numero = BuscaValor(QStringLiteral("NOVRA_FIN.TITULO_RECEBER"), QStringLiteral("NUMERO_TITULO_BANCO"),
                                       QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), Seq_Titulo);
    return numero.isNull() ? QString() : numero.toString();
}

bool TF_eDocImpressaoBoleto::ExisteBoletoGerado(double SequencialTitulo)
{
    auto q = NovaConsulta(QStringLiteral("SELECT 1 FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQ_BOLETO"));
    q->ParamByName(QStringLiteral("SEQ_BOLETO"))->SetAsFloat(SequencialTitulo);
    q->Open();
    return !q->IsEmpty();
}

bool TF_eDocImpressaoBoleto::GravaBoleto(const QString &Caminho, const QString &Origem, double SequencialTitulo, double Valor,
                                         const QString &Justificativa, const QString &LinhaDigitavel, const QStringList &Linhas,
                                         const QString &LocalPagamento, const QStringList &MensagemInstrucao)
{
    QFile arquivo(Caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o boleto \"%1\": %2").arg(Caminho, arquivo.errorString()));
    const QByteArray pdf = arquivo.readAll();
    const QString nome = QFileInfo(Caminho).fileName();
    auto linha = [&Linhas](int i) { return Linhas.value(i).left(70); };
    if (ID_SERASA_PEFIN_ITEM != 0) {
        auto u = NovaConsulta({QStringLiteral("UPDATE NOVRA_FIN.SERASA_PEFIN_ITEM SET BOLETO_IMPRESSO = :BOLETO_IMPRESSO, NOME_ARQUIVO = :NOME_ARQUIVO,"),
                               QStringLiteral("  LINHA_DIGITAVEL = :LINHA_DIGITAVEL, LINHA_INSTRUCAO_1 = :L1, LINHA_INSTRUCAO_2 = :L2, LINHA_INSTRUCAO_3 = :L3,"),
                               QStringLiteral("  LINHA_INSTRUCAO_4 = :L4, LINHA_INSTRUCAO_5 = :L5, LINHA_INSTRUCAO_6 = :L6, LINHA_INSTRUCAO_7 = :L7,"),
                               QStringLiteral("  LINHA_INSTRUCAO_8 = :L8, LOCAL_PAGAMENTO = :LOCAL_PAGAMENTO"),
                               QStringLiteral(" WHERE ID_SERASA_PEFIN_ITEM = :ID_SERASA_PEFIN_ITEM")});
        u->ParamByName(QStringLiteral("BOLETO_IMPRESSO"))->SetAsBlob(pdf);
        u->ParamByName(QStringLiteral("NOME_ARQUIVO"))->SetAsString(nome);
        u->ParamByName(QStringLiteral("LINHA_DIGITAVEL"))->SetAsString(LinhaDigitavel);
        for (int i = 0; i < 8; ++i)
            u->ParamByName(QStringLiteral("L%1").arg(i + 1))->SetAsString(linha(i));
        u->ParamByName(QStringLiteral("LOCAL_PAGAMENTO"))->SetAsString(LocalPagamento.left(70));
        u->ParamByName(QStringLiteral("ID_SERASA_PEFIN_ITEM"))->SetAsFloat(ID_SERASA_PEFIN_ITEM);
        u->ExecSQL();
        return true;
    }
    auto i = NovaConsulta({QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO,"),
                           QStringLiteral("  BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2,"),
                           QStringLiteral("  LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4, LINHA_INSTRUCAO_5, LINHA_INSTRUCAO_6, LINHA_INSTRUCAO_7, LINHA_INSTRUCAO_8,"),
                           QStringLiteral("  MENSAGEM_COMPLETA, JUSTIFICATIVA)"),
                           QStringLiteral("VALUES (NOVRA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :SEQUENCIAL_TITULO_RECEBER, :NOME_ARQUIVO,"),
                           QStringLiteral("  :BOLETO_IMPRESSO, USER, SYSDATE, :ORIGEM, :VALOR_BOLETO, :L1, :L2, :L3, :L4, :L5, :L6, :L7, :L8,"),
                           QStringLiteral("  :MENSAGEM_COMPLETA, :JUSTIFICATIVA)")});
    i->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(SequencialTitulo);
    i->ParamByName(QStringLiteral("NOME_ARQUIVO"))->SetAsString(nome);
    i->ParamByName(QStringLiteral("BOLETO_IMPRESSO"))->SetAsBlob(pdf);
    i->ParamByName(QStringLiteral("ORIGEM"))->SetAsString(Origem);
    i->ParamByName(QStringLiteral("VALOR_BOLETO"))->SetAsFloat(Valor);
    for (int l = 0; l < 8; ++l)
        i->ParamByName(QStringLiteral("L%1").arg(l + 1))->SetAsString(linha(l));
    i->ParamByName(QStringLiteral("MENSAGEM_COMPLETA"))->SetAsString(MensagemInstrucao.join(QStringLiteral("\r\n")));
    i->ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(Justificativa);
    i->ExecSQL();
    auto u = NovaConsulta(QStringLiteral(
        "UPDATE NOVRA_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL_BOLETO = :LINHA_DIGITAVEL WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    u->ParamByName(QStringLiteral("LINHA_DIGITAVEL"))->SetAsString(LinhaDigitavel);
    u->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(SequencialTitulo);
    u->ExecSQL();
    return true;
}

QString TF_eDocImpressaoBoleto::NomeArquivoBoleto(double SequencialTitulo)
{
    QString digitos;
    for (const QChar c : QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss.zzz")))
        if (c.isDigit())
            digitos += c;
    return QStringLiteral("Tit") + TextoDoValor(SequencialTitulo) + digitos + QStringLiteral(".pdf");
}

QString TF_eDocImpressaoBoleto::carregarBoleto(double SequencialTitulo)
{
    try {
        auto q = NovaConsulta(QStringLiteral(
            "SELECT BOLETO_IMPRESSO, NOME_ARQUIVO FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
            "ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC /*PRG# 0000*/"));
        q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(SequencialTitulo);
        q->Open();
        if (q->IsEmpty())
            return QString();
        // Only the name part: a stored name never chooses the folder.
        QString nome = QFileInfo(q->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString().trimmed()).fileName();
        if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
            nome = NomeArquivoBoleto(SequencialTitulo);
        const QString caminho = DiretorioTemporario() + nome;
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        const QByteArray pdf = q->FieldByName(QStringLiteral("BOLETO_IMPRESSO"))->Value().toByteArray();
        if (arquivo.write(pdf) != pdf.size())
            return QString();
        return caminho;
    } catch (const std::exception &) {
        return QString();
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar)
{
    try {
        const QString caminho = carregarBoleto(SequencialTitulo);
        if (caminho.isEmpty())
            return false;
        return Visualizar ? AbreArquivo(caminho) : ImprimeArquivo(caminho);
    } catch (const std::exception &) {
        return false;
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletosGerados(const QStringList &Boletos)
{
    try {
        auto q = NovaConsulta(QStringLiteral(
            "SELECT MODO_EMISSAO_DOCUMENTO_EDOC FROM NOVRA_RH.FUNCIONARIO WHERE TRIM(USERNAME) = TRIM(USER)"));
        q->Open();
        const bool visualizar = !q->IsEmpty() && q->Fields(0)->AsString() == QLatin1String("V");
        if (Boletos.isEmpty()) {
            MessageBox(QStringLiteral("Nenhum Boleto a Ser Impresso!"), kInformacao, MB_OK | MB_ICONINFORMATION);
            return true;
        }
        const QString mesclado = MesclaPDFs(Boletos, QStringLiteral("Merge.pdf"));
        if (visualizar || Imprimir == 0)
            AbreArquivo(mesclado);
        else
            ImprimeArquivo(mesclado);
        return true;
    } catch (const EAbort &) {
        return false;
    } catch (const std::exception &e) {
        // The slips exist and are stored; the user is told why they did not come out.
        MessageBox(QString::fromUtf8(e.what()), kErro, MB_OK | MB_ICONERROR);
        return false;
    }
}
