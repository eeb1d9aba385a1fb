// Slips of accounts flagged for the outside slip component: the slip service configures the
// component's account, adds the current title as its one document and prints it without preview;
// the stand-in of the component renders through the module's slip page.
#include "Classes/GBBoleto/U_CobreBemX.h"
#include "db/Field.h"

#include "Classes/GBBoleto/U_EdocImpressaoBoleto.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/Settings.h"
#include "vcl/Dialogs.h"

#include <QDate>
#include <QMap>

namespace {

const QString kErro = QStringLiteral(".:: Erro ::.");
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

QPair<QString, QString> separaDigito(const QString &texto)
{
    const int traco = int(texto.lastIndexOf(QLatin1Char('-')));
    return traco < 0 ? qMakePair(texto.trimmed(), QString()) : qMakePair(texto.left(traco).trimmed(), texto.mid(traco + 1).trimmed());
}

QString configuracao(const char *chave, const QString &padrao = QString())
{
    return sys::setting(QStringLiteral("cobrebemx/") + QLatin1String(chave), padrao).toString();
}

}  // namespace

int TCobreBemXContaCorrente::MascaraNossoNumero() const
{
    static const QMap<QString, int> digitos{{QStringLiteral("001"), 10}, {QStringLiteral("033"), 12}, {QStringLiteral("104"), 17},
                                            {QStringLiteral("237"), 11}, {QStringLiteral("341"), 8},  {QStringLiteral("399"), 10},
                                            {QStringLiteral("748"), 8},  {QStringLiteral("756"), 7}};
    return digitos.value(CodigoBanco.rightJustified(3, QLatin1Char('0')), 10);
}

QStringList TCobreBemXContaCorrente::ImprimeBoletosSemPreview()
{
    QStringList impressos;
    for (const TCobreBemXDocumento &d : DocumentosCobranca.Itens) {
        TgbTitulo t;
        t.Cedente->ContaBancaria->Banco.SetCodigo(CodigoBanco.rightJustified(3, QLatin1Char('0')));
        const auto agencia = separaDigito(CodigoAgencia), conta = separaDigito(NumeroContaCorrente);
        t.Cedente->ContaBancaria->CodigoAgencia = agencia.first;
        t.Cedente->ContaBancaria->DigitoAgencia = agencia.second;
        t.Cedente->ContaBancaria->NumeroConta = conta.first;
        t.Cedente->ContaBancaria->DigitoConta = conta.second;
        t.Cedente->CodigoCedente = CodigoCedente;
        t.Cedente->Nome = NomeCedente;
        t.Cedente->RazaoSocial = NomeCedente;
        t.Carteira = Carteira;
        t.LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
        t.EspecieDocumento = edDuplicataMercantil;
        t.Sacado->Nome = d.NomeSacado;
        t.Sacado->TipoInscricao = d.CNPJSacado.isEmpty() ? tiPessoaFisica : tiPessoaJuridica;
        t.Sacado->NumeroCPFCGC = d.CNPJSacado.isEmpty() ? d.CPFSacado : d.CNPJSacado;
        t.Sacado->Endereco->Rua = d.EnderecoSacado;
        t.Sacado->Endereco->Bairro = d.BairroSacado;
        t.Sacado->Endereco->Cidade = d.CidadeSacado;
        t.Sacado->Endereco->Estado = d.EstadoSacado;
        t.Sacado->Endereco->CEP = d.CepSacado;
        t.NossoNumero = d.NossoNumero;
        t.NumeroDocumento = d.NumeroDocumento;
        t.DataDocumento = QDate::fromString(d.DataDocumento, kFormatoData);
        t.DataVencimento = QDate::fromString(d.DataVencimento, kFormatoData);
        t.DataProcessamento = QDate::fromString(d.DataProcessamento, kFormatoData);
        t.ValorDocumento = d.ValorDocumento;
        t.ValorDesconto = d.ValorDesconto;
        t.ValorMoraJuros = d.ValorJurosDiaAtraso > 0 ? d.ValorJurosDiaAtraso : d.ValorDocumento * d.PercentualJurosDiaAtraso / 100;
        t.Instrucoes = d.PadroesBoleto.InstrucoesCaixa.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QStringList mensagens;
        const QString arquivo = t.GerarPDF(QStringLiteral("X"), QStringLiteral("A"), mensagens);
        ImprimeArquivo(arquivo);
        impressos << arquivo;
    }
    return impressos;
}

std::unique_ptr<TCobreBemXContaCorrente> CriaObjetoCobreBemX(const QString &identificador)
{
    if (identificador.compare(QLatin1String("CobreBemX.ContaCorrente"), Qt::CaseInsensitive) != 0)
        throw Exception(QStringLiteral("Classe não registrada: %1").arg(identificador));
    return std::make_unique<TCobreBemXContaCorrente>();
}

QString TF_eDocImpressaoBoleto::HTMLBoletoBanco(const QVariant &codigoBanco)
{
    const QVariant html = BuscaValor(QStringLiteral("NOVRA_FIN.BANCO"), QStringLiteral("HTML_BOLETO_COBREBEMX"), QStringLiteral("CODIGO_BANCO"),
                                     QStringLiteral("HTML_BOLETO_COBREBEMX IS NOT NULL"), codigoBanco);
    return html.isNull() ? QString() : html.toString();
}

void TF_eDocImpressaoBoleto::ImprimeBoletoCobreBemX()
{
    CobreBemX = CriaObjetoCobreBemX(QStringLiteral("CobreBemX.ContaCorrente"));
    ConfiguraContaCobreBemX();
    IncluiDocumentoCobreBemX();
    CobreBemX->ImprimeBoletosSemPreview();
}

void TF_eDocImpressaoBoleto::ConfiguraContaCobreBemX()
{
    TQuery *q = Q_Impressao_Boleto_Laser;
    TPreencheTituloBoleto &fill = Preenchimento;
    const TField *caminho = fill.Q_ParametrosFinanceiro->FieldByName(QStringLiteral("CAMINHO_IMAGENS_COBREBEMX"));
    if (fill.Q_ParametrosFinanceiro->IsEmpty() || caminho->IsNull()) {
        MessageBox(QStringLiteral("É necessário informar o caminho das imagens nos Parâmetros Financeiro! "), kErro, MB_OK | MB_ICONERROR);
        throw EAbort();
    }
    const QVariant correspondente = q->FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))->Value();
    fill.AbrirAgenciaBoleto(q->FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->Value(), correspondente);
    TCobreBemXContaCorrente &c = *CobreBemX;
    c.CodigoAgencia = fill.Q_AgenciaBoleto->FieldByName(QStringLiteral("CODIGO_AGENCIA_DEFAULT"))->AsString();
    const QString digitoAgencia = fill.Q_AgenciaBoleto->FieldByName(QStringLiteral("DIGITO_AGENCIA_DEFAULT"))->AsString();
    if (!digitoAgencia.trimmed().isEmpty())
        c.CodigoAgencia += QLatin1Char('-') + digitoAgencia;
    c.NumeroContaCorrente = q->FieldByName(QStringLiteral("CONTA_CORRENTE_DEFAULT"))->AsString() + QLatin1Char('-')
                            + q->FieldByName(QStringLiteral("DIGITO_CONTA_CORRENTE_DEFAULT"))->AsString();
    c.CodigoCedente = q->FieldByName(QStringLiteral("CODIGO_CEDENTE_FORMATADO"))->AsString().trimmed();
    c.InicioNossoNumero = QStringLiteral("1");
    c.FimNossoNumero = QStringLiteral("4");
    c.ProximoNossoNumero = QStringLiteral("2");
    c.CodigoBanco = Codigo_Banco;
    c.Carteira = q->FieldByName(QStringLiteral("CARTEIRA"))->AsString();
    c.NomeCedente = q->FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString();

    // The component never e-mails here (see FormaEnvio and EnviaEmail); its defaults still come
    // from the settings, so no address or password is built in.
    auto &email = c.PadroesBoleto.PadroesBoletoEmail;
    email.SMTP.Servidor = configuracao("smtp_servidor", QStringLiteral("localhost"));
    email.SMTP.Porta = configuracao("smtp_porta", QStringLiteral("25")).toInt();
    email.SMTP.Usuario = configuracao("smtp_usuario");
    email.SMTP.Senha = configuracao("smtp_senha");
    const QString imagens = configuracao("host_imagens");
    email.URLImagensCodigoBarras = imagens.isEmpty() ? QString() : imagens + QStringLiteral("/imagenscbe/");
    email.URLLogotipo = imagens.isEmpty() ? QString() : imagens + QStringLiteral("/banners/BannerCBE.gif");
    email.PadroesEmail.Assunto = QStringLiteral("Boleto de Cobrança");
    email.PadroesEmail.EmailFrom.Endereco = q->FieldByName(QStringLiteral("EMAIL_FINANCEIRO"))->AsString();
    email.PadroesEmail.EmailFrom.Nome = q->FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString();
    email.PadroesEmail.FormaEnvio = 0;

    CaminhoExe = caminho->AsString();
    if (!CaminhoExe.endsWith(QLatin1Char('\\')))
        CaminhoExe += QLatin1Char('\\');
    auto &impresso = c.PadroesBoleto.PadroesBoletoImpresso;
    impresso.CaminhoImagensCodigoBarras = CaminhoExe;
    impresso.ArquivoLogotipo = CaminhoExe + QStringLiteral("BannerCBX.gif");
    impresso.MargemSuperior = 3;
}

void TF_eDocImpressaoBoleto::IncluiDocumentoCobreBemX()
{
    TQuery *q = Q_Impressao_Boleto_Laser;
    TPreencheTituloBoleto &fill = Preenchimento;
    TCobreBemXContaCorrente &c = *CobreBemX;
    auto texto = [q](const char *coluna) { return q->FieldByName(QString::fromLatin1(coluna))->AsString(); };
    auto numero = [q](const char *coluna) { return q->FieldByName(QString::fromLatin1(coluna))->AsFloat(); };
    c.DocumentosCobranca.Clear();

    const QString html = HTMLBoletoBanco(q->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value());
    auto &impresso = c.PadroesBoleto.PadroesBoletoImpresso;
    if (!html.isEmpty()) {
        impresso.LayoutBoleto = QStringLiteral("PadraoReciboPersonalizado");
        impresso.HTMLReciboPersonalizado = html;
    } else {
        impresso.LayoutBoleto = QStringLiteral("CarnetReciboTopo");
    }

    TCobreBemXDocumento &d = c.DocumentosCobranca.Add();
    d.NumeroDocumento = NomeArquivoValido(texto("NUMERO_DOCUMENTO"));
    d.NomeSacado = texto("NOME_CLIENTE");
    if (texto("TIPO_INSCRICAO") != QLatin1String("F"))
        d.CNPJSacado = texto("CNPJ_CLIENTE");
    else
        d.CPFSacado = texto("CNPJ_CLIENTE");
    d.EnderecoSacado = texto("ENDERECO");
    d.BairroSacado = texto("BAIRRO");
    d.CidadeSacado = texto("CIDADE");
    d.EstadoSacado = texto("UF");
    d.CepSacado = texto("CEP");
    const QString hoje = QDate::currentDate().toString(kFormatoData);
    d.DataDocumento = hoje;
    if (!q->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->IsNull())
        d.DataVencimento = q->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date().toString(kFormatoData);
    d.DataProcessamento = hoje;
    d.ValorDocumento = numero("VALOR");
    if (Calculo_Mora != QLatin1String("METODO_C"))
        d.ValorJurosDiaAtraso = numero("MORA_DIARIA");
    else
        d.PercentualJurosDiaAtraso = numero("MORA_DIARIA");
    if (Calculo_Multa != QLatin1String("METODO_A"))
        d.valorMultaAtraso = numero("MULTA");
    else
        d.PercentualMultaAtraso = numero("MULTA");
    d.ValorOutrosAcrescimos = 0;
    d.PadroesBoleto.Demonstrativo = QString();

    TQuery *obs = fill.Q_Observacao_Banco;
    obs->Close();
    const QVariant correspondente = q->FieldByName(QStringLiteral("BANCO_CORRESPONDENTE"))->Value();
    obs->ParamByName(QStringLiteral("BANCO"))->SetValue(correspondente.isNull() ? q->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value() : correspondente);
    obs->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->SetValue(q->FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->Value());
    obs->Open();
    const QString modelo = obs->IsEmpty() ? QString() : obs->FieldByName(QStringLiteral("OBSERVACAO_BOLETO"))->AsString();
    const bool temModelo = !obs->IsEmpty() && !obs->FieldByName(QStringLiteral("OBSERVACAO_BOLETO"))->IsNull();
    const QString observacao = temModelo ? fill.MontaObservacaoBoleto(modelo, q, 0, 0) : QString();
    obs->Close();
    d.PadroesBoleto.InstrucoesCaixa = observacao;

    const bool descontoNoBoleto = !fill.Q_Parametros->IsEmpty()
                                  && fill.Q_Parametros->FieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO"))->AsInteger() == 1;
    d.ValorDesconto = !descontoNoBoleto || modelo.contains(QLatin1String("<valor abatimento>")) ? 0 : numero("DESCONTO_ABATIMENTO");

    TCobreBemXDocumento::TEnderecoEmail &destino = d.EnderecosEmailSacado.Add();
    destino.Nome = d.NomeSacado;
    destino.Endereco = QString();
    d.ControleProcessamentoDocumento.Imprime = 0;
    d.ControleProcessamentoDocumento.EnviaEmail = 0;
    d.ControleProcessamentoDocumento.GravaRemessa = 0;

    d.NossoNumero = NumeroBoletoTitulo;
    if (!d.NossoNumero.isEmpty() && d.NossoNumero.size() < c.MascaraNossoNumero() + 1)
        d.CalculaDacNossoNumero = true;
    bool ok = true;
    const double valor = d.NossoNumero.isEmpty() ? 0 : d.NossoNumero.toDouble(&ok);
    if (!ok)
        throw Exception(MensagemValorInvalido(d.NossoNumero, TFieldType::Float));
    if (d.NossoNumero.isEmpty() || valor == 0) {
        MessageBox(QStringLiteral("Nosso Número em branco ou Inválido (") + d.NossoNumero + QLatin1Char(')'), kErro, MB_OK | MB_ICONERROR);
        throw EAbort();
    }
}
