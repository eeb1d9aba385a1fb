#pragma once
// The slip engine: the title of one bank payment slip with its parties and account, the barcode
// and typeable line built from it, and the bank modules that keep each bank's own rules. The
// engine works only on the values its caller sets; it reads no table and no setting.
#include "Classes/GBBoleto/gbReserva.h"
#include "sys/Component.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// Value order matters: stored values and the remittance and return mappings rely on it.
enum TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum TAceiteDocumento { adSim, adNao };
enum TImprimeComprovanteEntrega { aSim, aNao };
enum TImprimeFichaRegistro { tSim, tNao };
enum TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
enum TLayoutArquivo { laCNAB240, laCNAB400, laOutro };
enum TTipoMovimento { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };
using TEstado = QString;  // state abbreviation, at most 2 characters
using TCEP = QString;     // postal code, at most 8 characters

enum TEspecieDocumento {
    edAluguel, edApoliceSeguro, edCheque, edContrato, edContribuicaoConfederativa, edCosseguros,
    edDividaAtivaEstado, edDividaAtivaMunicipio, edDividaAtivaUniao, edDuplicataMercantil,
    edDuplicataMercantialIndicacao, edDuplicataRural, edDuplicataServico, edDuplicataServicoIndicacao,
    edFatura, edLetraCambio, edMensalidadeEscolar, edNotaCreditoComercial, edNotaCreditoExportacao,
    edNotaCreditoIndustrial, edNotaCreditoRural, edNotaDebito, edNotaPromissoria,
    edNotaPromissoriaRural, edNotaSeguro, edOutros, edParcelaConsorcio, edRecibo,
    edTriplicataMercantil, edTriplicataServico, edWarrant
};

enum TTipoOcorrencia {
    toRemessaRegistrar, toRemessaBaixar, toRemessaDebitarEmConta, toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento, toRemessaConcederDesconto, toRemessaCancelarDesconto,
    toRemessaAlterarVencimento, toRemessaProtestar, toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros, toRemessaAlterarNomeEnderecoSacado, toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias, toRetornoRegistroConfirmado, toRetornoRegistroRecusado,
    toRetornoComandoRecusado, toRetornoLiquidado, toRetornoLiquidadoEmCartorio,
    toRetornoLiquidadoParcialmente, toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSemRegistro,
    toRetornoLiquidadoPorConta, toRetornoBaixaSolicitada, toRetornoBaixado,
    toRetornoBaixadoPorDevolucao, toRetornoBaixadoFrancoPagamento, toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar, toRetornoBaixaOuLiquidacaoEstornada, toRetornoTituloEmSer,
    toRetornoRecebimentoInstrucaoConcederAbatimento, toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento, toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto, toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto, toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados, toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento, toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada, toRetornoAlteracaoDadosBaixa,
    toRetornoRecebimentoInstrucaoProtestar, toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado, toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio, toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros, toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido, toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado, toRetornoDespesasProtesto, toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas, toRetornoCustasCartorioDistribuidor, toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado, toRetornoDebitoTarifas, toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias
};

// Money as the slips carry it; the barcode takes whole cents of it.
using Currency = double;

// ---- text helpers -----------------------------------------------------------------------------

// The field formatter of every slip and file field: upper case, trimmed, accents folded, then
// aligned in tamanho positions (a longer text keeps its leftmost characters when esquerda, its
// rightmost otherwise). A fill that is not a digit or an ASCII letter becomes a blank.
QString Formatar(const QString &texto, int tamanho, bool esquerda = false, QChar preenchimento = QLatin1Char('0'));
QString FormatarMascara(const QString &texto, const QString &mascara);
// The text from its first "-" or non-zero digit on; empty when it has neither.
QString RemoverZerosEsquerda(const QString &texto);

// ---- check digits (digit texts; a non-digit raises the conversion error) ----------------------

// The interbank due-date factor: days since 1997-10-07, restarting at 1000 after 9999 (so
// 2025-02-22 is 1000 again); four digits. Refuses an unset date or one before the base.
QString CalcularFatorVencimento(const QDate &data);
QString CalcularModulo10(const QString &numero);
QString CalcularModulo11(const QString &numero, int base = 9, bool resto = false);
// As CalcularModulo11, but without resto a remainder 0 gives 1 and 1 gives 0.
QString CalcularModulo11Safra(const QString &numero, int base = 9, bool resto = false);
// Left to right against the weights 019731973197319731973; the sum mod 10, no complement.
QString CalcularModulo10Pesos(const QString &numero);

// ---- model --------------------------------------------------------------------------------------

// A part of the model made on first write. A title read from a return has no guarantor and its
// parties no address, and 100,000 titles of whole parties are some 300 MB of fresh memory. A
// part not made yet reads as a fresh one (a read through a const title makes nothing); a copy
// copies the part, or its absence, which reads the same. A return's reader lets the titles of one
// beneficiary share one part (Compartilhar): the first write through a title gives it a copy of
// its own, so no title sees another's writes.
template <class T>
class TgbParte {
public:
    TgbParte() = default;
    TgbParte(const TgbParte &origem) : m_parte(origem.m_parte ? Nova(*origem.m_parte) : nullptr) {}
    TgbParte(TgbParte &&) noexcept = default;
    TgbParte &operator=(const TgbParte &origem)
    {
        if (!origem.m_parte)
            m_parte.reset();
        else if (this != &origem)
            *this = *origem.m_parte;
        return *this;
    }
    TgbParte &operator=(TgbParte &&) noexcept = default;
    TgbParte &operator=(const T &valor)
    {
        if (m_parte && m_parte.use_count() == 1)
            *m_parte = valor;
        else
            m_parte = Nova(valor);
        return *this;
    }

    T *operator->() { return &Obter(); }
    const T *operator->() const { return &Ler(); }
    T &operator*() { return Obter(); }
    const T &operator*() const { return Ler(); }
    operator T &() { return Obter(); }
    operator const T &() const { return Ler(); }

    bool Criada() const { return bool(m_parte); }
    // The part's own Assign; nothing is made when neither side has the part.
    void Assign(const TgbParte &origem)
    {
        if (m_parte || origem.m_parte)
            Obter().Assign(origem.Ler());
    }
    // The same part as origem until either is written.
    void Compartilhar(const TgbParte &origem) { m_parte = origem.m_parte; }

private:
    T &Obter()
    {
        if (!m_parte)
            m_parte = Nova();
        else if (m_parte.use_count() > 1)
            m_parte = Nova(*m_parte);
        return *m_parte;
    }
    const T &Ler() const
    {
        if (m_parte)
            return *m_parte;
        static const T vazia;
        return vazia;
    }
    // Parts come from blocks of their kind: a return makes one payer part per title.
    template <class... A>
    static std::shared_ptr<T> Nova(A &&...argumentos)
    {
        return std::allocate_shared<T>(gbcob::AlocadorReserva<T>(), std::forward<A>(argumentos)...);
    }
    std::shared_ptr<T> m_parte;
};

class TgbEndereco {
public:
    QString Rua, Numero, Complemento, Bairro, Cidade, EMail;
    TEstado Estado;
    TCEP CEP;
    void Assign(const TgbEndereco &origem);
};

class TgbTitulo;
class TgbCobranca;

// The lines of a return file as the bank modules read them: views of its bytes, one character
// per byte (bank files are single-byte text), valid during the module's reading only.
using TgbLinhasRetorno = QList<QLatin1StringView>;
class TBoleto;
class TBoleto104;
class TBoleto021;
class TBoletoSemRegistro;

// The bank of an account, and the base of every bank module (TgbBanco + the three-digit code):
// the common barcode assembly lives here, each module adds only its own rules.
class TgbBanco {
public:
    virtual ~TgbBanco() = default;

    QString Codigo() const { return m_codigo; }
    void SetCodigo(const QString &codigo);  // three digits; "000" clears it
    QString Digito() const;
    QString Nome() const;  // the module's name text
    void Assign(const TgbBanco &origem) { SetCodigo(origem.Codigo()); }

    // Operations of the bank modules. The base ones raise "not available" for a module that lacks them.
    virtual QString GetNomeBanco() const;
    virtual QString CalcularDigitoNossoNumero(const TgbTitulo &ATitulo) const;
    virtual QString GetCampoLivreCodigoBarra(const TgbTitulo &ATitulo) const;
    virtual void FormatarBoleto(const TgbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const;
    virtual bool GerarRemessa(TgbCobranca &ACobranca, QStringList &Remessa) const;
    virtual bool LerRetorno(TgbCobranca &ACobranca, const TgbLinhasRetorno &Retorno) const;
    // The same reading of lines given as text, each character taken as one byte of the file.
    bool LerRetorno(TgbCobranca &ACobranca, const QStringList &Retorno) const;

    // The 44-digit barcode of a title: bank, currency, general check digit, due-date factor, value
    // in cents and this module's free field. Refuses what would give a wrong or longer code.
    QString MontarCodigoBarra(const TgbTitulo &ATitulo) const;

    // The module registered for a bank code; raises semModulo (with the code) when there is none.
    static std::unique_ptr<TgbBanco> Modulo(const QString &codigo, const QString &semModulo);

protected:
    [[noreturn]] void RemessaNaoDisponivel() const;
    [[noreturn]] void RetornoNaoDisponivel() const;

private:
    QString m_codigo;
};

using TgbFabricaBanco = std::function<std::unique_ptr<TgbBanco>()>;

class TgbContaBancaria {
public:
    TgbBanco Banco;
    QString CodigoAgencia, DigitoAgencia, PostoAgencia, NumeroConta, DigitoConta;
    QString BancoCorrespondente, CodigoAgenciaCorrespondente, DigitoAgenciaCorrespondente;
    QString NumeroContaCorrespondente, DigitoContaCorrespondente;
    QString CIP, NomeCliente, TipoConta, UsoBanco, TipoContrato, NumeroContrato, DigitoContrato;
    QString BoletoResponsabilidade;
    int ImprimirDigitoBoleto = 0;
    int NossoNumeroRegraPadrao = 0;
    // The correspondent fields, CIP and the print flags stay the target's own.
    void Assign(const TgbContaBancaria &origem);
};

class TgbPessoa {
public:
    virtual ~TgbPessoa() = default;
    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC, Nome, RazaoSocial;
    TgbParte<TgbEndereco> Endereco;
    TgbParte<TgbContaBancaria> ContaBancaria;
    QString EnderecoCedente;
    void Assign(const TgbPessoa &origem);
};

class TgbCedente : public TgbPessoa {
public:
    QString CodigoConvenio, IdentificacaoEmpresa, CodigoEmpresaBanco, CodigoCedente, DigitoCodigoCedente;
    QString LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;
    // IdentificacaoEmpresa and CodigoEmpresaBanco stay the target's own.
    void Assign(const TgbCedente &origem);
};

// The barcode of one slip and what derives from it.
class TgbCobCodBar {
public:
    QString Codigo;  // 44 digits
    QString LinhaDigitavel() const;
    // Interleaved 2 of 5: "0" narrow, "1" wide, alternating bar and space from a bar; "Erro" when
    // the code holds a non-digit.
    QString PadraoBarras() const;
    // The bars 50 pixels high, narrow 1 and wide 3 pixels.
    QImage Imagem() const;
};

class TgbTitulo : public TComponent {
    Q_OBJECT
public:
    explicit TgbTitulo(QObject *AOwner = nullptr);
    // Titles made on the heap come from blocks of titles (a return makes thousands at once).
    static void *operator new(std::size_t tamanho);
    static void operator delete(void *titulo, std::size_t tamanho) noexcept;
    static void *operator new(std::size_t, void *lugar) noexcept { return lugar; }
    static void operator delete(void *, void *) noexcept {}

    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString OcorrenciaOriginal, MotivoRejeicaoComando;
    TgbParte<TgbCedente> Cedente;
    TgbParte<TgbPessoa> Sacado;
    QString LocalPagamento, SeuNumero, NossoNumero, NumeroDocumento, Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    QDate DataProcessamento, DataDocumento, DataVencimento, DataOcorrencia, DataCredito, DataAbatimento,
        DataDesconto, DataMoraJuros, DataProtesto, DataBaixa;
    Currency ValorDocumento = 0, DescontoAbatimento = 0, ValorCobrado = 0, ValorDespesaCobranca = 0,
             ValorAbatimento = 0, ValorDesconto = 0, ValorMoraJuros = 0, ValorIOF = 0,
             ValorOutrasDespesas = 0, ValorOutrosCreditos = 0;
    QStringList Instrucoes;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1;
    QString Parcela, DataJuliana, ChaveASBACE;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    TgbParte<TgbPessoa> SacadoAvalista;
    int GeraObsevacaoPadraoVariaveis = 0;

    // DataJuliana and ChaveASBACE stay the target's own.
    void Assign(const TgbTitulo &ATitulo);

    QString CalcularDigitoNossoNumero() const;
    QString DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }
    // Builds the barcode; sets ChaveASBACE for bank 021 and clears it for the others.
    TgbCobCodBar CodigoBarra();
    // The bank module's page texts, starting from the values passed in.
    void FormatarBoleto(QString &AAgenciaCodigoCedente, QString &ANossoNumero, QString &ACarteira,
                        QString &AEspecieDocumento, QString &AUsoBanco) const;
    // The sum of three decimal texts, as decimal text.
    QString ModuloHsbc(const QString &Valor1, const QString &Valor2, const QString &Valor3) const;

    // The slip page, chosen by the bank (banks 104 and 021 and HSBC's unregistered collection
    // have pages of their own): printed on the current printer, previewed, or written as a PDF in
    // the temporary folder whose path is returned (Operacao "I" also prints it, "V" previews it).
    void Imprimir();
    void Visualizar();
    QString GerarPDF(const QString &Operacao, const QString &OrigemGeracao, QStringList &MensagemInstrucao);
    // "Tit" + nosso número + document number + the local date and time digits + ".pdf".
    QString NomeArquivoPDF() const;
    // The first page of the general slip page as a monochrome picture, and its compensation slip.
    QImage ImagemBoleto();
    QImage ImagemFichaCompensacao();

private:
    friend class PaginaBoleto;  // the page tests fill pages directly
    // A new page of the bank's kind, filled from this title.
    std::unique_ptr<TBoleto> CriarBoletoPreenchido();
    void PreencherBoleto(TBoleto &ABoleto);
    void PreencherBoleto104(TBoleto104 &ABoleto);
    void PreencherBoleto021(TBoleto021 &ABoleto);
    void PreencherBoletoSemRegistro(TBoletoSemRegistro &ABoleto);
    void PreencherPagina(TBoleto &ABoleto);
};

// Owns its titles. Add stores a copy; Insert and SetItem store the object itself.
class TgbTituloList {
public:
    TgbTituloList() = default;
    TgbTituloList(const TgbTituloList &) = delete;
    TgbTituloList &operator=(const TgbTituloList &) = delete;

    int Add(const TgbTitulo &ATitulo);
    void Insert(int Index, TgbTitulo *ATitulo);
    int Remove(TgbTitulo *ATitulo);
    int IndexOf(const TgbTitulo *ATitulo) const;
    TgbTitulo *Items(int Index) const;
    void SetItem(int Index, TgbTitulo *ATitulo);
    int Count() const { return int(m_itens.size()); }
    void Clear() { m_itens.clear(); }
    // The list's titles become ATitulos, titles made for it that no component owns (a return's
    // reading); the former ones are freed.
    void Substituir(std::vector<std::unique_ptr<TgbTitulo>> &&ATitulos);
    // First index at or after AStartAt whose item is of AClass (exactly, or derived from it).
    int FindInstanceOf(const QMetaObject *AClass, bool AExact = true, int AStartAt = 0) const;

private:
    std::vector<std::unique_ptr<TgbTitulo>> m_itens;
};

// One remittance or return file and its titles.
class TgbCobranca : public TComponent {
    Q_OBJECT
public:
    explicit TgbCobranca(QObject *AOwner = nullptr) : TComponent(AOwner) {}
    QString NomeArquivo;
    int NumeroArquivo = 0;
    QDateTime DataArquivo;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;
    TgbTituloList Titulos;
    // Lines of the last return file that were passed over (line number and what they hold).
    QStringList RegistrosIgnorados;

    // Writes the remittance file of Titulos to NomeArquivo; false when the bank writes none.
    bool GerarRemessa();
    // Reads the return file NomeArquivo into Titulos; false when it holds no titles to read.
    bool LerRetorno();
    // The text report of the file and its titles, one entry per line; every call builds a new one.
    QStringList GerarRelatorio() const;
    QStringList Relatorio() const { return GerarRelatorio(); }
};
