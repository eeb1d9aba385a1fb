#pragma once
// Our stand-in for the outside slip component: its account object ("CobreBemX.ContaCorrente")
// with the properties, document collection and print method the slip service sets and calls. It
// renders each document through the module's own slip page and prints it without preview (the
// shell routine's print). It never sends e-mail or writes remittance files. Beyond the
// component's own members it takes the bank, wallet and beneficiary name, which the installed
// component keeps in its bank layouts.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TCobreBemXDocumento {
public:
    QString NumeroDocumento, NomeSacado, CNPJSacado, CPFSacado, EnderecoSacado, BairroSacado, CidadeSacado, EstadoSacado, CepSacado;
    QString DataDocumento, DataVencimento, DataProcessamento;  // "dd/mm/yyyy"
    double ValorDocumento = 0, ValorJurosDiaAtraso = 0, PercentualJurosDiaAtraso = 0, valorMultaAtraso = 0, PercentualMultaAtraso = 0,
           ValorDesconto = 0, ValorOutrosAcrescimos = 0;
    struct {
        QString Demonstrativo, InstrucoesCaixa;
    } PadroesBoleto;
    struct TEnderecoEmail {
        QString Nome, Endereco;
    };
    struct {
        QList<TEnderecoEmail> Itens;
        TEnderecoEmail &Add()
        {
            Itens.append(TEnderecoEmail());
            return Itens.last();
        }
    } EnderecosEmailSacado;
    struct {
        int Imprime = 0, EnviaEmail = 0, GravaRemessa = 0;
    } ControleProcessamentoDocumento;
    QString NossoNumero;
    bool CalculaDacNossoNumero = false;
};

class TCobreBemXContaCorrente {
public:
    QString CodigoAgencia;        // agency, "-" and digit
    QString NumeroContaCorrente;  // number "-" digit
    QString CodigoCedente;
    QString InicioNossoNumero, FimNossoNumero, ProximoNossoNumero;
    // Kept by the installed component in its bank layouts.
    QString CodigoBanco, Carteira, NomeCedente;

    struct {
        struct {
            QString LayoutBoleto, HTMLReciboPersonalizado, CaminhoImagensCodigoBarras, ArquivoLogotipo;
            int MargemSuperior = 0;
        } PadroesBoletoImpresso;
        struct {
            struct {
                QString Servidor, Usuario, Senha;
                int Porta = 25;
            } SMTP;
            QString URLImagensCodigoBarras, URLLogotipo;
            struct {
                QString Assunto;
                struct {
                    QString Endereco, Nome;
                } EmailFrom;
                int FormaEnvio = 0;
            } PadroesEmail;
        } PadroesBoletoEmail;
    } PadroesBoleto;

    struct TDocumentos {
        std::vector<TCobreBemXDocumento> Itens;
        void Clear() { Itens.clear(); }
        TCobreBemXDocumento &Add()
        {
            Itens.emplace_back();
            return Itens.back();
        }
        int Count() const { return int(Itens.size()); }
    } DocumentosCobranca;

    // Digits of the bank's nosso número without its check digit.
    int MascaraNossoNumero() const;
    // Renders every document on the slip page and prints it; the files printed, in order.
    QStringList ImprimeBoletosSemPreview();
};

// The component's object of that programmatic identifier; an unknown one is refused as the
// automation runtime refuses an unregistered class.
std::unique_ptr<TCobreBemXContaCorrente> CriaObjetoCobreBemX(const QString &identificador);
